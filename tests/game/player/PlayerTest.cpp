/*
 * Checks the player's walks by counting frames at a fixed speed of 2 m/s and 60 frames a second.
 * SetUp creates one player from JSON; a test starts a walk and steps the world, either for a set
 * number of frames or with FramesUntilStill. The walks differ in whether they keep the height,
 * switch the collider off or obey the beaten mark.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/player/Player.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void SetUp() override {
    // The rotation of 30 degrees is there for the ResetRotation test, which needs a starting value
    // other than zero.
    const auto t = sw::Template::FromJson(sw::Json::parse(R"({ "root": { "id": "p", "name": "Player",
        "layer": 10, "rotation": [0, 30, 0],
        "components": { "BoxCollider": {}, "Player": { "playerCollider": "#p", "velocity": 2 } } } })"),
                                          "player.json", nullptr);
    player = world.GetScene().Clone(*t).GetComponent<Player>();
  }

  // Any error logged during a test fails it, even when its own expectations hold.
  void TearDown() override { EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0); }
  // Frames until the player stops moving, at most `limit`.
  int FramesUntilStill(int limit = 2000) {
    glm::vec3 last = Position();
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      // The frame that shows no movement is not counted: a walk of 120 frames is noticed in frame
      // 121 and returns 120. A single frame of rest ends the count, so a pause between two
      // movements would too.
      if (Position() == last) return frame - 1;
      last = Position();
    }
    return limit;
  }
  glm::vec3 Position() { return player->GetTransform().GetPosition(); }

  sw::test::TestWorld world;
  Player* player = nullptr;
};

TEST_F(PlayerTest, HorizontalWalksKeepTheHeightAndTakeDistanceOverSpeed) {
  player->SetPos({0, 1, 0});
  player->WalkThroughWoodPlank({0, 3, 4});  // 4 away horizontally, 2 higher
  EXPECT_EQ(FramesUntilStill(), 120) << "4 m at 2 m/s is 2 s";
  EXPECT_EQ(Position(), glm::vec3(0, 1, 4));

  player->MoveTo({4, 3, 4});
  EXPECT_EQ(FramesUntilStill(), 120);
  EXPECT_EQ(Position(), glm::vec3(4, 1, 4));
}

TEST_F(PlayerTest, TheWalkToTheNextStageGoesIn3DWithTheColliderOff) {
  sw::BoxCollider* collider = player->GetComponent<sw::BoxCollider>();
  player->MoveToNextStage({3, 4, 0});  // 5 away in 3D
  world.Step();
  EXPECT_FALSE(collider->IsEnabled());
  // The 1 is the frame already run above to look at the collider: 5 m at 2 m/s are 2.5 s, or 150
  // frames.
  EXPECT_EQ(FramesUntilStill() + 1, 150) << "5 m at 2 m/s";
  EXPECT_EQ(Position(), glm::vec3(3, 4, 0));
  EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(PlayerTest, TheBeatenMarkStopsTheWalkTowardAnEnemyOnly) {
  player->StopRun();  // without a walk: only the mark
  EXPECT_TRUE(player->IsBeated());
  // The mark set by StopRun makes MoveTo do nothing until SetIsBeated(false) clears it.
  player->MoveTo({0, 0, 10});
  world.Step(10);
  EXPECT_EQ(Position(), glm::vec3(0, 0, 0));

  player->SetIsBeated(false);
  player->MoveTo({0, 0, 10});
  world.Step(30);
  player->StopRun();
  const glm::vec3 stopped = Position();
  world.Step(30);
  EXPECT_EQ(Position(), stopped);
  // Thirty frames are half a second, which at 2 m/s is 1 m of the 10.
  EXPECT_NEAR(stopped.z, 1.0f, 1e-4f);

  player->WalkThroughWoodPlank({0, 0, 2});  // still runs while beaten
  world.Step(60);
  EXPECT_NEAR(Position().z, 2.0f, 1e-4f);
}

TEST_F(PlayerTest, FallingOutWalksOverTheHoleThenDropsFifteen) {
  player->SetPos({0, 2, 0});
  player->FallOut({1, -7, 3});
  // The hole is about 3.16 m away, which would take 95 frames at walking speed; this walk is done
  // within 30, so it does not go by velocity.
  world.Step(30);
  EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Position().y, 2.0f, 1e-4f);
  const int frames = FramesUntilStill();
  // The drop starts in the frame after the walk ends.
  EXPECT_NEAR(frames, 61, 1);
  // The height comes from the player's own 2 minus 15, which is -13; the -7 of the target is not
  // used.
  EXPECT_EQ(Position(), glm::vec3(1, -13, 3));
}

TEST_F(PlayerTest, ResetRotationRestoresTheRotationAtCreationAndZeroWalksEndAtOnce) {
  player->GetTransform().SetEulerAngles({0, 90, 0});
  player->ResetRotation();
  EXPECT_NEAR(player->GetTransform().GetEulerAngles().y, 30.0f, 1e-3f);
  // The target is the current position, so distance and duration are zero; the walk must end
  // without disturbing the position.
  player->WalkThroughWoodPlank(Position());
  world.Step();
  EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
}

TEST_F(PlayerTest, ASpeedThatIsNotPositiveIsRefused) {
  // The speed is checked while the template is read, so the error comes before any player exists.
  // Zero is the boundary case, since distance over speed would have no finite duration.
  EXPECT_THROW(sw::Template::FromJson(sw::Json::parse(R"({ "root": { "id": "p", "components": {
      "BoxCollider": {}, "Player": { "playerCollider": "#p", "velocity": 0 } } } })"),
                                      "player.json", nullptr),
               sw::LoadError);
}

}  // namespace
