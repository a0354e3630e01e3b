/*
 * Takes one small level that loads, spoils it in one place per case and checks that loading
 * refuses it with the right JSON path and expectation. GoodLevel() builds the document, a case's
 * change edits its root in memory, and Refusal() writes it out, loads it through GameSetup and
 * turns the LoadError into a value. Changes and expected paths both find children by position, so
 * they depend on the order in which the builder lays out the stage.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

// Level files that load but could not be played are refused at load, naming the place and what was expected.
namespace {

using sw::Json;
using sw::test::StageBuilder;

class LevelFileTest : public sw::test::GameScene {
 protected:
  // Writes the level and loads it as --level-file does; the error it gives, or none.
  std::optional<sw::LoadError> Refusal(const Json& level) {
    const std::filesystem::path file = data.GetPath() / "level.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << level.dump(2);
    return Refusal(file.string());
  }
  // Only a LoadError counts as a refusal; any other exception passes through and fails the test.
  std::optional<sw::LoadError> Refusal(const std::string& file) {
    try {
      GameSetup::LoadLevelFile(**world, file);
    } catch (const sw::LoadError& e) {
      return e;
    }
    return std::nullopt;
  }
};

// A plank that carries the player over, and a box whose agent finds its judge as its parent.
Json GoodLevel() {
  return StageBuilder()
      .Plank("plank0", {0, -0.1f, 3})
      .Box("box0", {2, 0, 6})
      .Point("dest", {0, 0, 6})
      .Point("hole", {0, 0, 3})
      .Agent("StageG.WoodAction", {{"destination", "#dest"}, {"holePos", "#hole"}})
      .Agent("StageB.WoodBoxAction")
      .Expect("plank0", "UP")
      .Build();
}

TEST_F(LevelFileTest, WhatCouldNotBePlayedIsRefusedAtLoad) {
  // Without this check a fault in the common level could be what gets refused in the cases below.
  ASSERT_EQ(Refusal(GoodLevel()), std::nullopt);

  const std::string stage = "$.root.children[0]";
  const std::string plank = stage + ".children[2]";  // after the player point and the ground
  // The plank is child 2; the box, "dest" and "hole" take 3 to 5, which leaves 6 for the judge.
  // Its own children are the agents in the order they were added: StageG.WoodAction is 0 and
  // StageB.WoodBoxAction is 1.
  const std::string judge = stage + ".children[6]";
  const struct {
    const char* what;
    std::function<void(Json& root)> change;
    std::string path;
    const char* expected;
  } cases[] = {
      {"a plank without its judge",
       [](Json& r) { r["children"][0]["children"][2]["components"]["Wood"].erase("actionController"); },
       plank + ".components.Wood.actionController", "a reference: Wood.actionController must be set"},
      {"a plank left as its template made it", [](Json& r) { r["children"][0]["children"][2].erase("components"); },
       plank + ".components.Wood.actionController", "Wood.actionController must be set (from template \"wood_plank\")"},
      {"an agent without its judge",
       [](Json& r) {
         r["children"][0]["children"][6]["children"][0]["components"]["StageG.WoodAction"].erase("actionController");
       },
       judge + ".children[0].components[\"StageG.WoodAction\"].actionController",
       "a reference to the stage's judge: StageG.WoodAction.actionController must be set"},
      {"an agent that finds its judge on its parent, placed elsewhere",
       [](Json& r) {
         Json& judgeChildren = r["children"][0]["children"][6]["children"];
         // A copy, taken before the erase removes the element from the array.
         const Json agent = judgeChildren[1];
         judgeChildren.erase(1);
         // The stage had children 0 to 6, so the moved agent becomes child 7, the index in the
         // expected path. Appending may move the stage's children in memory, so judgeChildren must
         // not be used after this.
         r["children"][0]["children"].push_back(agent);
       },
       stage + ".children[7].components[\"StageB.WoodBoxAction\"]", "finds its ActionController on its parent object"},
      {"a judge no stage names", [](Json& r) { r["children"][0]["components"]["Stage"]["actionController"] = nullptr; },
       "$.root.components.Level.stages", "a stage for every judge"},
      {"an object listed twice",
       [](Json& r) {
         // The repeat goes into entry 1, and the refusal names that entry, not the first mention.
         r["children"][0]["children"][6]["components"]["ActionController"]["scalableObjects"][1] = "#plank0";
       },
       judge + ".components.ActionController.scalableObjects[1]", "each object once"},
      {"a root without a Level", [](Json& r) { r["components"].erase("Level"); }, "$.root.components",
       "a Level component on the root"},
      {"a flat plank the laser could never rest on",
       [](Json& r) {
         r["children"][0]["children"][2]["scale"] = {0, 0.2, 2};
       },
       plank + ".components.Wood", "an object with a scale above 0 on each axis"},
      {"a flat stage",
       [](Json& r) {
         // The plank's own scale is untouched; the 0 on the stage's y axis flattens what is below
         // it, and the refusal still names the plank.
         r["children"][0]["scale"] = {1, 0, 1};
       },
       plank + ".components.Wood", "in the hierarchy too"},
      {"a grow no float holds",
       [](Json& r) { r["children"][0]["children"][2]["components"]["Wood"]["maxScale"] = 3e38; },
       plank + ".components.Wood.maxScale", "a factor that leaves a size a float can hold"},
      {"a shrink to nothing", [](Json& r) { r["children"][0]["children"][2]["components"]["Wood"]["minScale"] = 0; },
       plank + ".components.Wood.minScale", "a factor above 0"},
      {"a mirrored plank",
       [](Json& r) {
         // A negative scale is refused at the object's scale, while the zero scales above are
         // refused at its Wood component.
         r["children"][0]["children"][2]["scale"] = {-1, 1, 1};
       },
       plank + ".scale", "a scale of 0 or more on each axis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that changes do not add up. The world is the same throughout,
    // so a refused load must not spoil the next one.
    Json level = GoodLevel();
    c.change(level["root"]);
    const std::optional<sw::LoadError> refused = Refusal(level);
    ASSERT_NE(refused, std::nullopt);
    // The path must match exactly, but the expected text is only searched for, so a case can quote
    // just the telling part.
    EXPECT_EQ(refused->GetPath(), c.path);
    EXPECT_NE(refused->GetExpected().find(c.expected), std::string::npos) << refused->GetExpected();
  }

  const std::optional<sw::LoadError> part = Refusal(std::string(SIZEWISE_SOURCE_ASSETS) + "/templates/wood_plank.json");
  ASSERT_NE(part, std::nullopt) << "a part is not a level";
  EXPECT_EQ(part->GetPath(), "$.root.components");
}

}  // namespace
