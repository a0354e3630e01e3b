#include <gtest/gtest.h>

#include "GameTypes.h"
#include "flow/GameController.h"
#include "input/ScriptInputSource.h"
#include "outcome/ActionController.h"
#include "physics/RigidBody.h"
#include "player/CameraLook.h"
#include "scaling/LazeRaycast.h"
#include "scaling/Wood.h"
#include "scene/Scene.h"
#include "scene/Template.h"
#include "support/TestWorld.h"
#include "ui/UIMainManager.h"

namespace {

// The shipped scene and levels, played headless.
class GameSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void SetUp() override {
    sw::WorldOptions options;
    options.dataDir = data.GetPath();
    world = std::make_unique<sw::test::TestWorld>(std::move(options));
    script = &(*world)->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("test"));
    auto scene = (*world)->GetResources().LoadTemplateAsset("scene/game");
    ASSERT_NE(scene, nullptr);
    (*world)->GetScene().Load(*scene);
    world->Step();
  }

  void Next(std::function<void(sw::ScriptInputSource::FrameEvents&)> events) {
    auto frame = script->At((*world)->GetClock().FrameCount() + 1);
    events(frame);
    world->Step();
  }
  // Looks down, a few pixels a frame, until the laser rests on a scalable object.
  ScalableObject* AimDown() {
    for (int i = 0; i < 200 && LazeRaycast::Instance()->GetTarget() == nullptr; ++i) {
      Next([](auto& f) { f.MouseMove({0, -10}); });
    }
    return LazeRaycast::Instance()->GetTarget();
  }
  glm::vec3 PlayerPosition() { return GameController::Instance()->GetPlayer()->GetTransform().GetPosition(); }

  sw::TempDir data;
  std::unique_ptr<sw::test::TestWorld> world;
  sw::ScriptInputSource* script = nullptr;
};

TEST_F(GameSceneTest, GrowingThePlankWinsTheStageAndWalksOn) {
  ASSERT_TRUE(GameController::Instance());
  Level* level = GameController::Instance()->GetLevelObject();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetCurrentStage(), 0);
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr) << "the laser finds the first plank";
  EXPECT_EQ(plank->GetGameObject().GetParent(), &level->GetStages()[0]->GetGameObject());
  EXPECT_TRUE(UIMainManager::Instance()->inGamePanel->GetScaleButtonZone()->IsActiveSelf());

  Next([](auto& f) { f.MouseDown(1); });  // grow
  Next([](auto& f) { f.MouseUp(1); });
  EXPECT_TRUE(plank->IsScaling());
  world->Step(40);  // 0.6 s tween
  EXPECT_TRUE(GameController::Instance()->IsEndStage());
  EXPECT_NEAR(plank->GetTransform().GetLocalScale().z, 4.4f, 1e-3f);
  world->Step(90);  // the verdict at 1.5 s
  EXPECT_EQ(level->GetCurrentStage(), 1);
  EXPECT_FALSE(GameController::Instance()->IsEndStage());
  world->Step(300);
  EXPECT_NEAR(PlayerPosition().z, 12.0f, 1e-3f) << "walked to the next stage's point";
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Info, "Nguoi choi di qua van go"), 1);
}

TEST_F(GameSceneTest, ShrinkingThePlankDropsItAndShowsTheLosePanel) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  const float startY = plank->GetTransform().GetPosition().y;
  Next([](auto& f) { f.MouseDown(0); });  // shrink
  world->Step(40);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Info, "fall wood"), 1);
  EXPECT_NE(plank->GetComponent<sw::RigidBody>(), nullptr);
  world->Step(60);
  EXPECT_LT(plank->GetTransform().GetPosition().y, startY - 1.0f) << "the plank falls into the chasm";
  ASSERT_TRUE(UIMainManager::Instance());
  ASSERT_TRUE(UIMainManager::Instance()->losePanel);
  EXPECT_FALSE(UIMainManager::Instance()->losePanel->IsVisible());
  world->Step(100);
  EXPECT_TRUE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_LT(PlayerPosition().y, -5.0f) << "the player fell";
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

}  // namespace
