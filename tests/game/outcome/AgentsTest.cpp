/*
 * Runs the agents of stages A, B, D, H and J on small stages built in code and checks how they
 * answer a scaling. A stage is built and loaded, Scale changes an object and steps the world until
 * the agent has reacted, and the test then reads the log line, the verdict and the state of the
 * objects. Stages A and D are played move by move, since their verdict depends on what was scaled
 * earlier; B, H and J share a table of cases. Start separates the cases, so that log counts and
 * verdicts begin again.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/outcome/ActionAgent.h"
#include "game/outcome/ActionController.h"
#include "game/scaling/Enemy.h"
#include "game/scaling/WoodBox.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

namespace {

using sw::test::StageBuilder;

class AgentsTest : public sw::test::GameScene {
 protected:
  // The controller sits on the scene object named "judge"; its isWin flag is shared with the
  // agents, and one case below sets it by hand.
  ActionController& Judge() { return Get<ActionController>("judge"); }
  // A scaling as the laser makes it, played to the end of its tween and the reaction.
  void Scale(const std::string& name, ScaleType type) {
    Get<ScalableObject>(name).SetScaleType(type);
    world->Step(40);
  }
  // The tests take a rigid body as the sign that a plank or box has been let go: the stage A plank
  // that stays in place has none, the bridge that drops gets one.
  bool HasBody(const std::string& name) { return Get(name).GetComponent<sw::RigidBody>() != nullptr; }
  bool Broken(const std::string& name) { return Get<sw::MeshFracture>(name).IsDemolished(); }
  // Death is read from the ragdoll, which is off while the enemy stands.
  bool Dead(const std::string& name) { return Get<Enemy>(name).GetRagdoll()->IsEnabled(); }
  // -1: the stage is still open; else whether it ended won.
  int Verdict() {
    const Event* ended = Find("stage-ended");
    // The bool becomes 0 or 1 here, which leaves -1 free for a stage without a verdict.
    return ended == nullptr ? -1 : ended->fields["isWin"].get<bool>();
  }
};

// Stage A: a bridge with an enemy on it, the enemy, and the plank that carries the player.
StageBuilder StageA() {
  // Values that start with # point at other objects of the stage by id. The plank "under" has no
  // expected scaling: it is there to be broken by the enemy's agent. The two Expect entries are
  // the winning answer, and the stage stays open until both have been given.
  StageBuilder s;
  s.Plank("bridge", {3, 0, 4})
      .Enemy("enemy", {3, 0.1f, 4})
      .Plank("plank", {0, 0, 4})
      .Plank("under", {-3, 0, 4})
      .Point("dest", {0, 0, 8})
      .Point("hole", {0, 0, 4})
      .Agent("StageA.WoodAction")
      .Agent("StageA.EnemyAction",
             {{"wood", "#under"}, {"bridge", "#bridge"}, {"destination", "#dest"}, {"holePos", "#hole"}})
      .Agent("StageA.Wood1Action", {{"destination", "#dest"}, {"holePos", "#hole"}})
      .Expect("bridge", "DOWN")
      .Expect("plank", "UP");
  return s;
}

// Stage D: a plank across the chasm with a box on it.
StageBuilder StageD() {
  // The box rests on the plank, so whatever happens to the plank also concerns the box. The
  // winning answer is a small box and a large plank.
  StageBuilder s;
  s.Plank("plank", {0, 0, 4})
      .Box("box", {0, 0.1f, 4})
      .Point("dest", {0, 0, 8})
      .Agent("StageD.WoodAction", {{"destination", "#dest"}, {"woodBox", "#box"}})
      .Agent("StageD.WoodBoxAction", {{"destination", "#dest"}, {"woodBox", "#box"}})
      .Expect("box", "DOWN")
      .Expect("plank", "UP");
  return s;
}

TEST_F(AgentsTest, StageABridgeAndEnemy) {
  LoadLevel(StageA().Build());
  Scale("bridge", ScaleType::UP);
  EXPECT_EQ(Logged("cau to them ra enemy van dam vo mom nguoi choi"), 1);
  EXPECT_TRUE(Get<Enemy>("enemy").IsChasePlayer());
  EXPECT_EQ(Verdict(), 0);

  // A new start clears the log and the verdict of the case before; without it the counts of 1
  // below could include older lines.
  Start();
  LoadLevel(StageA().Build());
  Scale("bridge", ScaleType::DOWN);
  EXPECT_EQ(Logged("cau nho qua ca dich va cau go roi xuong vuc"), 1);
  EXPECT_TRUE(HasBody("bridge")) << "the scaled bridge drops";
  EXPECT_FALSE(HasBody("plank")) << "the unscaled plank stays";
  EXPECT_TRUE(Dead("enemy"));
  EXPECT_EQ(Verdict(), -1) << "no verdict: the stage stays open";
  // The bridge was the first half of the answer. Growing the plank completes it, and the verdict
  // goes from -1 to 1.
  Scale("plank", ScaleType::UP);
  EXPECT_EQ(Verdict(), 1);

  Start();
  LoadLevel(StageA().Build());
  Scale("enemy", ScaleType::DOWN);
  EXPECT_FALSE(Dead("enemy")) << "a shrunk enemy: nothing";
  EXPECT_EQ(Verdict(), -1);

  Start();
  LoadLevel(StageA().Build());
  Scale("enemy", ScaleType::UP);
  EXPECT_TRUE(Broken("under")) << "no enemy waits for an answer: the plank under it breaks";
  EXPECT_TRUE(Dead("enemy"));
  EXPECT_EQ(Verdict(), -1);

  Start();
  LoadLevel(StageA().Build());
  // Marks the stage as won before the scaling. The move is the same as in the case above, where it
  // broke the plank and killed the enemy, so the flag alone explains the difference.
  Judge().isWin = true;
  Scale("enemy", ScaleType::UP);
  EXPECT_FALSE(Broken("under")) << "already won: nothing happens";
  EXPECT_FALSE(Dead("enemy"));
}

TEST_F(AgentsTest, StageDNeedsTheBoxShrunkAndThePlankGrownInEitherOrder) {
  const ScaleType shrink = ScaleType::DOWN, grow = ScaleType::UP;
  // Both orders must end in a win, and neither may give a verdict after its first half.
  for (const bool plankFirst : {true, false}) {
    SCOPED_TRACE(plankFirst ? "plank first" : "box first");
    Start();
    LoadLevel(StageD().Build());
    Scale(plankFirst ? "plank" : "box", plankFirst ? grow : shrink);
    EXPECT_EQ(Verdict(), -1);
    // The line belongs to the plank's growth. After the first scaling it has been logged once if
    // the plank went first, and not at all if the box did.
    EXPECT_EQ(Logged("Người chơi lách qua ván gỗ nếu hộp gỗ đã được thu nhỏ"), plankFirst ? 1 : 0);
    Scale(plankFirst ? "box" : "plank", plankFirst ? shrink : grow);
    EXPECT_EQ(Verdict(), 1);
    world->Step(60);
    EXPECT_GT(PlayerPosition().z, 1.0f) << "walking to the destination";
  }

  Start();
  LoadLevel(StageD().Build());
  // A grown box is too much for the plank: it breaks, the box gets a body, and the stage is lost
  // at once, without waiting for a second answer.
  Scale("box", grow);
  EXPECT_TRUE(HasBody("box"));
  EXPECT_TRUE(Broken("plank"));
  EXPECT_EQ(Verdict(), 0);

  Start();
  LoadLevel(StageD().Build());
  Scale("plank", shrink);
  EXPECT_EQ(Logged("ca van go va hop go roi xong vuc"), 1);
  EXPECT_TRUE(HasBody("box"));
  EXPECT_TRUE(HasBody("plank"));
  EXPECT_EQ(Verdict(), 0);
}

// One row of the table below: the scalings in before are played first, then scaled gets type, and
// the remaining fields are what must be seen a second later. The stage is kept as a function so
// that a row builds its own, and it has to contain an object named "enemy", whose fate is checked
// in every row.
struct Reaction {
  const char* name;
  std::function<StageBuilder()> stage;
  std::vector<std::pair<const char*, ScaleType>> before;  // earlier scalings
  const char* scaled;
  ScaleType type;
  const char* line;  // the log line, or null
  int verdict;       // -1 open, 0 lost, 1 won
  // boxBroken is compared just where the scene still holds an object named "box"; the H stages
  // have none, so their value is not used.
  bool chase, dead, boxBroken;
};

TEST_F(AgentsTest, EachDesignReactsToAGrowAndAShrink) {
  // The box hangs at height 2.5 straight above the enemy, so once released it lands on him.
  const auto stageB = [] {
    StageBuilder s;
    s.Box("box", {0, 2.5f, 6}).Enemy("enemy", {0, 0, 6}).Agent("StageB.WoodBoxAction").Expect("enemy", "DOWN");
    s.Expect("box", "UP");
    return s;
  };
  // The enemy stands 3 units behind the canister, with nothing between them.
  const auto stageH = [] {
    StageBuilder s;
    s.Gas("gas", {0, 0, 4}).Enemy("enemy", {0, 0, 7}).Agent("StageH.GasAction").Expect("gas", "UP");
    return s;
  };
  // Canister, box and enemy stand in line along z at 3, 4 and 9, so a box pushed along +z flies at
  // the enemy.
  const auto stageJ = [] {
    StageBuilder s;
    s.Gas("gas", {0, 0, 3}).Box("box", {0, 0, 4}).Enemy("enemy", {0, 0, 9}).Agent("StageJ.GasAction");
    s.Expect("box", "UP").Expect("gas", "UP");
    return s;
  };
  // The rows come in pairs that differ in one choice. In the first, the enemy is shrunk and then
  // the box grown: verdict 1, enemy dead, box broken. In the second, the enemy is left alone: the
  // box still breaks, but the verdict is 0 and the enemy gives chase.
  const Reaction reactions[] = {
      {"B grown over a shrunk enemy",
       stageB,
       {{"enemy", ScaleType::DOWN}},
       "box",
       ScaleType::UP,
       nullptr,
       1,
       false,
       true,
       true},
      {"B grown over a standing enemy", stageB, {}, "box", ScaleType::UP, nullptr, 0, true, false, true},
      {"B shrunk", stageB, {{"enemy", ScaleType::DOWN}}, "box", ScaleType::DOWN, nullptr, 0, true, false, false},
      {"H grown", stageH, {}, "gas", ScaleType::UP, "No tung enemies", 1, false, true, false},
      {"H shrunk", stageH, {}, "gas", ScaleType::DOWN, "Binh gas no nhung khong gay sat thuong", 0, true, false, false},
      {"J grown behind a grown box",
       stageJ,
       {{"box", ScaleType::UP}},
       "gas",
       ScaleType::UP,
       "No va tac dong len hop go",
       1,
       false,
       true,
       false},
      {"J grown behind a box never scaled",
       stageJ,
       {},
       "gas",
       ScaleType::UP,
       "No va tac dong len hop go",
       0,
       true,
       false,
       false},
      {"J shrunk",
       stageJ,
       {{"box", ScaleType::UP}},
       "gas",
       ScaleType::DOWN,
       "Binh gas no nhung khong tac dong len hop go",
       0,
       true,
       false,
       false},
  };
  for (const Reaction& r : reactions) {
    SCOPED_TRACE(r.name);
    Start();
    LoadLevel(r.stage().Build());
    for (const auto& [name, type] : r.before) Scale(name, type);
    Scale(r.scaled, r.type);
    world->Step(60);  // the consequence plays out: a dropped box lands, a pushed one flies
    if (r.line != nullptr) {
      EXPECT_EQ(Logged(r.line), 1);
    }
    EXPECT_EQ(Verdict(), r.verdict);
    // Counts the recorded events instead of asking the enemy, so a chase that began at some time
    // during the case is seen even if it is over by now.
    EXPECT_EQ(Count("enemy-chase") > 0, r.chase);
    EXPECT_EQ(Dead("enemy"), r.dead);
    // The lookup comes first because a stage may have no box, or may have lost it in the reaction.
    if ((*world)->GetScene().Find("box") != nullptr) {
      EXPECT_EQ(Broken("box"), r.boxBroken);
    }
  }
}

TEST_F(AgentsTest, SetInfoPlaysTheReactionOfItsDirection) {
  LoadLevel(StageD().Build());
  // The first agent added to the stage goes by the name "agent0"; in stage D that is the plank's.
  ActionAgent& plankAgent = Get<ActionAgent>("agent0");
  // SetInfo is called directly, with no object scaled. NONE must pass without a reaction, and the
  // count of 0 also shows that loading the stage logs nothing at this level.
  plankAgent.SetInfo(ScaleType::NONE);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Info), 0);
  plankAgent.SetInfo(ScaleType::UP);
  EXPECT_EQ(Logged("Người chơi lách qua ván gỗ nếu hộp gỗ đã được thu nhỏ"), 1);
}

}  // namespace
