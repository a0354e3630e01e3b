/*
 * Plays the scale laser in a running game scene and checks what a press does to the object it is
 * aimed at. A test usually takes its target from AimDown, feeds mouse input through Next, steps
 * the world and reads the scale, the recorded events or the laser's own state. A press waits as
 * pending and reaches the object a frame later, where it starts a tween; frame counts assume 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include "game/outcome/ActionController.h"
#include "game/scaling/UpdateJointRagdoll.h"
#include "game/scaling/Wood.h"
#include "platform/render/Camera.h"
#include "tests/game/GameScene.h"

namespace {

using ScalingTest = sw::test::GameScene;

TEST_F(ScalingTest, AGrowTweensLinearlyByItsFactorAndReportsOnceEachEnd) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  const glm::vec3 before = plank->GetTransform().GetLocalScale();  // (1.2, 0.2, 2), grow factor 2.2
  Next([](auto& f) { f.MouseDown(1); });
  EXPECT_FALSE(plank->IsScaled()) << "the press is written from the next frame's ray";
  Next([](auto& f) { f.MouseUp(1); });
  EXPECT_TRUE(plank->IsScaled());
  world->Step(17);  // half of the 0.6 s tween, counted from the frame it began
  // Linear growth to 2.2 stands at 1 + 1.2 / 2 = 1.6 at half time, so z goes from 2 to about 3.2.
  // One frame changes z by 2 * 1.2 / 36, about 0.067, which is more than the tolerance: a tween
  // one frame early or late fails.
  EXPECT_NEAR(plank->GetTransform().GetLocalScale().z, before.z * 1.6f, 0.05f);
  // That makes 48 frames since the tween began, 12 more than its 36, so its end and the reaction
  // have run.
  world->Step(30);
  EXPECT_NEAR(plank->GetTransform().GetLocalScale().x, before.x * 2.2f, 1e-4f);
  int starts = 0, ends = 0;
  for (const auto& e : events) {
    starts += e.name == "scale-start";
    ends += e.name == "scale-end";
  }
  EXPECT_EQ(starts, 1) << "the laser writes the press every frame; only the first starts";
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(plank->GetGameObject().GetTag(), "Untagged");
  EXPECT_EQ(LazeRaycast::Instance()->GetTarget(), nullptr) << "released before the reaction";
  EXPECT_TRUE(plank->GetActionController()->GetTrueObjs()[0].Value()) << "grown as expected";
}

TEST_F(ScalingTest, TheOppositeDirectionDuringATweenIsStoredButTheTweenGoesOn) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  Next([](auto& f) { f.MouseDown(1); });
  world->Step(5);
  plank->SetScaleType(ScaleType::DOWN);  // the other panel button while it tweens
  EXPECT_EQ(plank->GetScaleType(), ScaleType::DOWN);
  world->Step(60);
  EXPECT_EQ(Find("scale-end")->fields["type"], "UP") << "the completion reports the direction it started with";
  // Full growth gives 2 * 2.2 = 4.4; a tween that turned round at the new direction would not get
  // past 4.
  EXPECT_GT(plank->GetTransform().GetLocalScale().z, 4.0f);
}

TEST_F(ScalingTest, PressesNeedATargetAndAreIgnoredWhilePendingOrBothAtOnce) {
  Next([](auto& f) { f.MouseDown(1); });  // nothing aimed yet
  EXPECT_FALSE(LazeRaycast::Instance()->IsScaling());
  Next([](auto& f) { f.MouseUp(1); });
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  Next([](auto& f) { f.MouseDown(0).MouseDown(1); });
  EXPECT_FALSE(LazeRaycast::Instance()->IsScaling()) << "both buttons in one frame: neither";
  Next([](auto& f) { f.MouseUp(0).MouseUp(1); });
  // Button 0 asks for DOWN and button 1 for UP, so the change to button 1 below would show as UP
  // if it were accepted while the first press waits.
  Next([](auto& f) { f.MouseDown(0); });
  EXPECT_EQ(LazeRaycast::Instance()->GetScaleType(), ScaleType::DOWN);
  Next([](auto& f) { f.MouseUp(0).MouseDown(1); });
  EXPECT_EQ(LazeRaycast::Instance()->GetScaleType(), ScaleType::DOWN) << "pending: mouse presses are ignored";
}

TEST_F(ScalingTest, TheRayIgnoresThePlayersLayerAndWhatLiesBeyondItsRange) {
  // The player's own collider (layer 10) surrounds the camera: had the ray seen it, nothing would be aimed.
  ASSERT_NE(AimDown(), nullptr);
  // A plank farther than 100 units along the view is never aimed.
  sw::GameObject* plank = &LazeRaycast::Instance()->GetTarget()->GetGameObject();
  world->Step(1);
  const glm::vec3 eye = sw::Camera::GetMain((*world)->GetScene())->GetTransform().GetPosition();
  const glm::vec3 along = plank->GetTransform().GetPosition() - eye;
  // Just past the range of 100. The ray meets the near face, not the centre, so the plank is made
  // smaller too: with a z scale of 2 a unit shape could reach one unit back, to 100.
  plank->GetTransform().SetPosition(eye + glm::normalize(along) * 101.0f);
  plank->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  world->Step(2);
  EXPECT_EQ(LazeRaycast::Instance()->GetTarget(), nullptr);
}

TEST_F(ScalingTest, TheJudgeAnswersFromItsProgressFlags) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  ActionController& judge = *plank->GetActionController();
  EXPECT_FALSE(judge.CheckWood());
  EXPECT_FALSE(judge.CheckWoodBox());
  EXPECT_TRUE(judge.CheckEnemy()) << "no enemy listed, and not won yet";
  // The judge keeps its flags between reports: a wrong direction leaves the wood flag false, and
  // the right one can still set it afterwards.
  judge.SetActionInfo(plank, ScaleType::DOWN);
  EXPECT_FALSE(judge.CheckWood()) << "the plank is expected to grow";
  judge.SetActionInfo(plank, ScaleType::UP);
  EXPECT_TRUE(judge.CheckWood());
  judge.isWin = true;
  EXPECT_FALSE(judge.CheckEnemy()) << "false once the stage is won, whatever the flags";
}

TEST_F(ScalingTest, AStageEndStopsTheLaserEveryFrame) {
  ASSERT_NE(AimDown(), nullptr);
  GameController::Instance()->EndStage();
  world->Step();
  EXPECT_EQ(LazeRaycast::Instance()->GetTarget(), nullptr);
  Next([](auto& f) { f.MouseDown(1); });
  EXPECT_FALSE(LazeRaycast::Instance()->IsScaling());
  GameController::Instance()->Reset();
  world->Step();
  EXPECT_NE(LazeRaycast::Instance()->GetTarget(), nullptr);
}

TEST_F(ScalingTest, AJointKeeperOnTheObjectIsOnForTheTweenAndUntilTheReactionReturns) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  auto& joints = plank->GetGameObject().AddComponent<UpdateJointRagdoll>();
  bool onAtReaction = false;
  // The flag is off again by the time Step returns, so it is sampled inside the event, which is
  // sent while the reaction runs.
  GameEvents::SetSink([&](std::string_view event, sw::Json) {
    if (event == "stage-ended") onAtReaction = joints.isScaling;  // inside the agent's reaction
  });
  Next([](auto& f) { f.MouseDown(1); });
  world->Step();
  EXPECT_TRUE(joints.isScaling);
  world->Step(40);
  EXPECT_TRUE(onAtReaction);
  EXPECT_FALSE(joints.isScaling);
}

}  // namespace
