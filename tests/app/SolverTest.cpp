/*
 * Builds small one-stage levels as JSON, lets the solver play their possible answers, and compares
 * the violations, outcomes and times it reports. StageBuilder shapes a level, Solve writes it to a
 * new file and hands the path to Solver, and the text and JSON reports are read from the same
 * Solution. Two agents defined here win on either scaling, one of them also destroying its own
 * object. They are registered next to the game types because the levels name them by their
 * registered strings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/SolveReport.h"
#include "app/Solver.h"
#include "game/GameTypes.h"
#include "game/outcome/ActionAgent.h"
#include "game/outcome/ActionController.h"
#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/game/StageBuilder.h"
#include "tests/support/TempDir.h"

namespace {

// Ends its stage as won and takes its verdict with it: the next stage never comes.
class VanishingAgent : public ActionAgent {
  SW_TYPE(VanishingAgent, ActionAgent)

  void BigAction() override {
    // The win is recorded before the stage is ended, and the object is destroyed last. The stage
    // therefore counts as won but never moves on, which the solver must report as stuck.
    actionController->isWin = true;
    EndStage();
    GetScene().Destroy(GetGameObject());
  }
  // Shrinking does the same as growing, so the expected violations name both presses.
  void SmallAction() override { BigAction(); }
};
SW_DEFINE_TYPE(VanishingAgent, "SolverTest.VanishingAgent")

// Wins whichever way its object is scaled.
class WinningAgent : public ActionAgent {
  SW_TYPE(WinningAgent, ActionAgent)

  void BigAction() override {
    actionController->isWin = true;
    EndStage();
  }
  // Shrinking wins as well, which is what makes a stage with this agent impossible to lose.
  void SmallAction() override { BigAction(); }
};
SW_DEFINE_TYPE(WinningAgent, "SolverTest.WinningAgent")

using sw::Json;
using sw::test::StageBuilder;

// One-stage levels, solved in processes of their own as the command line solves the built-in ones.
class SolverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterGameTypes();
    sw::TypeRegistry::Add<VanishingAgent>();
    sw::TypeRegistry::Add<WinningAgent>();
  }

  // A plank over a chasm at x: grown, the player walks across; shrunk, plank and player fall.
  static StageBuilder& Chasm(StageBuilder& stage, const std::string& plank, float x) {
    // The point names are made from the plank's name, so two chasms can share a stage without
    // clashing. The agent refers to them with a leading '#'.
    stage.Point(plank + " far", {x, 0, 6.5f}).Point(plank + " hole", {x, 0, 3});
    stage.Plank(plank, {x, -0.1f, 3});
    return stage.Agent("StageG.WoodAction",
                       {{"destination", "#" + plank + " far"}, {"holePos", "#" + plank + " hole"}});
  }
  // On the first stage's judge.
  static void Accept(Json& level, const std::vector<std::pair<std::string, std::string>>& answers) {
    Json list = Json::array();
    // The pair plank1, UP becomes {"Key": "#plank1", "Value": "UP"}.
    for (const auto& [id, type] : answers) list.push_back({{"Key", "#" + id}, {"Value", type}});
    for (Json& node : level["root"]["children"][0]["children"]) {
      if (node.contains("components") && node["components"].contains("ActionController")) {
        // This is an assignment, so a second call on the same level replaces the earlier list
        // instead of adding to it.
        node["components"]["AcceptedAnswers"] = {{"answers", list}};
      }
    }
  }

  Solution Solve(const Json& level) {
    // The counter gives each level a file of its own, so a test that solves several does not
    // overwrite one with the next.
    const std::filesystem::path file = dir.GetPath() / ("level" + std::to_string(files++) + ".json");
    // The stream is a temporary that is closed at the end of this statement, so the whole text is
    // on disk before the solver opens the file.
    std::ofstream(file) << level.dump(2);
    return Solver(4).Solve({{std::nullopt, file.string()}});
  }

  sw::TempDir dir{"solver"};
  int files = 0;
};

TEST_F(SolverTest, EachCheckCatchesItsFault) {
  const std::string declared = "the declared answer (plank0 grow)";
  // A shared tail for messages of the form "plank1 grow wins: a press other than the answer must
  // lose...".
  const std::string mustLose =
      ": a press other than the answer must lose, or win as one of the stage's AcceptedAnswers";
  struct Case {
    const char* what;
    Json level;
    std::vector<std::string> violations;
  };
  std::vector<Case> cases;
  {
    StageBuilder s;
    Chasm(s, "plank0", 0).Expect("plank0", "UP");
    cases.push_back({"a sound stage", s.Build(), {}});
  }
  {
    StageBuilder s;
    // The level still plays as before and only the declaration is turned round. That breaks two
    // rules at once: the declared shrink loses, and the grow wins without being declared or
    // accepted.
    Chasm(s, "plank0", 0).Expect("plank0", "DOWN");
    cases.push_back({"the declared answer loses",
                     s.Build(),
                     {"the declared answer (plank0 shrink) loses", "plank0 grow wins" + mustLose}});
  }
  {
    StageBuilder s;
    s.Plank("plank0", {0, -0.1f, 3}).Agent("SolverTest.WinningAgent").Expect("plank0", "UP");
    Json level = s.Build();
    // Accepting the shrink keeps its win from being a violation of its own, so the one left is
    // that the stage cannot be lost.
    Accept(level, {{"plank0", "DOWN"}});
    cases.push_back({"a stage that cannot be lost", level, {"the stage cannot be lost: no answer loses"}});
  }
  {
    StageBuilder s;
    // The planks lie side by side at x = -0.7 and 0.7, so growing either one gets the player
    // across. Only plank0 is declared.
    Chasm(Chasm(s, "plank0", -0.7f), "plank1", 0.7f).Expect("plank0", "UP");
    Json level = s.Build();
    cases.push_back({"a second winning press, not accepted", level, {"plank1 grow wins" + mustLose}});
    // The case pushed above holds its own copy of the level, so changing it here leaves that case
    // as it was.
    Accept(level, {{"plank1", "UP"}});
    cases.push_back({"the same, accepted", level, {}});
    // This takes the place of the accepted UP. The grow is then an unaccepted win again, and the
    // shrink is an accepted answer that loses, which makes two violations.
    Accept(level, {{"plank1", "DOWN"}});
    cases.push_back({"an accepted answer that loses",
                     level,
                     {"plank1 grow wins" + mustLose, "plank1 shrink is an accepted answer, but it loses"}});
  }
  {
    StageBuilder s;
    // Two Expect calls declare one answer of two steps. Each step must be needed, so a plank that
    // wins when grown alone is reported with the full answer it belongs to.
    Chasm(Chasm(s, "plank0", -0.7f), "plank1", 0.7f).Expect("plank0", "UP").Expect("plank1", "UP");
    const std::string both = "the declared answer (plank0 grow, plank1 grow)";
    cases.push_back({"steps of a two-object answer that win alone",
                     s.Build(),
                     {"plank0 grow wins on its own, though it is only one step of " + both,
                      "plank1 grow wins on its own, though it is only one step of " + both}});
  }
  {
    StageBuilder s;
    s.Plank("plank0", {0, -0.1f, 3}).Agent("SolverTest.VanishingAgent").Expect("plank0", "UP");
    // Neither press loses, so the stage also counts as one that cannot be lost, on top of a stuck
    // report for each of the two presses.
    cases.push_back({"a verdict that never comes",
                     s.Build(),
                     {"the stage cannot be lost: no answer loses",
                      declared + " leaves the game stuck: the stage was won, but the next stage did not come within "
                                 "10.0 s of the last scaling",
                      "plank0 shrink leaves the game stuck: the stage was won, but the next stage did not come "
                      "within 10.0 s of the last scaling"}});
  }
  {
    StageBuilder s;  // an object without an agent: nothing ever ends the stage
    s.Plank("plank0", {0, -0.1f, 3}).Expect("plank0", "UP");
    // A stage left open is not a lost one, so the first violation appears here too. The stuck
    // reports differ from the case above: here there was no win to wait on.
    cases.push_back({"a stage that nothing ends",
                     s.Build(),
                     {"the stage cannot be lost: no answer loses",
                      declared + " leaves the game stuck: every object has scaled and the stage is still open",
                      "plank0 shrink leaves the game stuck: every object has scaled and the stage is still open"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Solution solution = Solve(c.level);
    ASSERT_EQ(solution.stages.size(), 1u);
    // Comparing the vectors checks the order and the full wording of the violations, not just how
    // many there are. The text report is printed on a mismatch.
    EXPECT_EQ(solution.stages[0].violations, c.violations) << SolveReport::Text(solution);
    EXPECT_EQ(solution.Holds(), c.violations.empty());
  }
}

// What the table and the document say of one answer: the outcome, the verdict's time, what the physics did.
TEST_F(SolverTest, ReportsWhatEachAnswerDid) {
  StageBuilder s;
  Chasm(s, "plank0", 0).Expect("plank0", "UP");
  const Solution solution = Solve(s.Build());
  ASSERT_EQ(solution.stages.size(), 1u);
  const SolvedStage& stage = solution.stages[0];
  // The results share their index with the answers: 0 is the declared grow, 1 the shrink and 2 no
  // press at all.
  ASSERT_EQ(stage.plan.answers.size(), 3u) << "the declared grow, the shrink, no press";
  EXPECT_EQ(stage.plan.answers[2].Text(), "no press");
  const AnswerResult& grow = stage.results[0];
  EXPECT_EQ(grow.outcome, AnswerResult::Outcome::Won);
  ASSERT_TRUE(grow.verdictAfter);
  EXPECT_NEAR(*grow.verdictAfter, 0.6 + 1.5, 0.05) << "the tween, then the judge's wait";
  const AnswerResult& shrink = stage.results[1];
  EXPECT_EQ(shrink.outcome, AnswerResult::Outcome::Lost);
  // Losing has a longer wait than winning, 2.5 s against 1.5 s after the same tween of 0.6 s. That
  // gives the 3.1 s and 2.1 s of the table below.
  EXPECT_NEAR(*shrink.verdictAfter, 0.6 + 2.5, 0.05);
  EXPECT_TRUE(shrink.PlayerFell());
  EXPECT_EQ(stage.results[2].outcome, AnswerResult::Outcome::Open);

  const std::string text = SolveReport::Text(solution);
  // The star marks the declared answer, while other rows begin with two spaces. The answers are
  // padded to the longest one, so the outcomes line up.
  EXPECT_NE(text.find("* plank0 grow    won        2.1 s\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  plank0 shrink  lost       3.1 s  player fell 15 m\n"), std::string::npos) << text;
  EXPECT_NE(text.find("every check holds"), std::string::npos) << text;
  const Json document = SolveReport::ToJson(solution);
  const Json& answer = document["levels"][0]["stages"][0]["answers"][1];
  EXPECT_EQ(answer["answer"], "plank0 shrink");
  EXPECT_EQ(answer["outcome"], "lost");
  EXPECT_EQ(answer["playerFell"], true);
  EXPECT_EQ(document["holds"], true);
}

// Bad data is refused before anything plays, with the file and the place.
TEST_F(SolverTest, RefusesAnAcceptedAnswerThatIsNoPressOfItsStage) {
  std::ifstream in(sw::Resources::DefaultAssetsDir() / "levels" / "level0.json");
  const Json shipped = Json::parse(in);  // two plank stages
  // The path names the node that Accept changes: the judge is child 5 of the first stage in this
  // level.
  const std::string at = ".json: $.root.children[0].children[5].components.AcceptedAnswers.answers[0].";
  const struct {
    const char* id;
    const char* type;
    std::string expected;
  } cases[] = {
      {"p0", "UP", at + "Key: expected a reference to an object with a ScalableObject"},
      {"plank1", "UP", at + "Key: expected one of this judge's scalableObjects"},
      {"plank0", "NONE", at + "Value: expected \"UP\" or \"DOWN\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Json level = shipped;
    Accept(level, {{c.id, c.type}});
    try {
      Solve(level);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows are still tried.
      ADD_FAILURE() << "solved";
    } catch (const sw::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
