/*
 * Drives the camera rig with scripted mouse movement and checks the turning, the freezing and the
 * death camera. SetUp clones the rig from JSON and finds its parts; Move feeds one frame of mouse
 * input, and PivotYaw and CameraTilt read the result as signed angles. The yaw lands on the pivot
 * and the tilt on the camera, while the look object between them stays at rest. CameraLook keeps
 * an accumulated turn apart from the rotation it applies, and the limit and reset tests rest on
 * that difference.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "game/GameTypes.h"
#include "game/player/CameraLook.h"
#include "game/player/DeathCam.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/Json.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace {

// pivot > look (CameraLook) > camera (main camera, DeathCam, FixMobileDepth); the roll reference apart.
constexpr const char* kRig = R"({ "root": { "name": "Rig", "children": [
  { "id": "roll", "name": "Roll", "rotation": [0, 0, 25] },
  { "id": "pivot", "name": "Pivot", "children": [
    { "id": "look", "name": "Look", "components": { "CameraLook": {
        "cameraRotateXMin": -10, "cameraRotateXMax": 20, "cameraRotateYMin": -45, "cameraRotateYMax": 45,
        "mouseSmooth": 2 } },
      "children": [ { "id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": {
        "Camera": { "fieldOfView": 55 }, "FixMobileDepth": {},
        "DeathCam": { "deathTrans": "#roll", "shakeFactor": 0.3 } } } ] } ] } ] } })";

class CameraTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }
  void SetUp() override {
    // The input takes ownership of the source; the pointer kept here is for adding events to it
    // later.
    script = &world->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("look"));
    rig = &world.GetScene().Clone(*sw::Template::FromJson(sw::Json::parse(kRig), "rig.json", nullptr));
    // Looked up after the clone, since the CameraLook comes into being with the rig.
    look = CameraLook::Instance().Get();
    camera = sw::Camera::GetMain(world.GetScene());
    pivot = &look->GetTransform().GetParent()->GetGameObject();
  }
  void TearDown() override { EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0); }
  // Moves the mouse by (dx, dy) pixels in the next frame and runs it.
  void Move(float dx, float dy) {
    // Input is scheduled by frame number, so the event is set for the frame that the next Step
    // runs.
    script->At(world->GetClock().FrameCount() + 1).MouseMove({dx, dy});
    world.Step();
  }
  float PivotYaw() {
    // Angles above 180 are turned into negative ones, so 315 reads as -45 and can be compared with
    // the limits.
    const float y = pivot->GetTransform().GetLocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }
  float CameraTilt() {
    // A tilt of 4 is a local x of -4, which may be read back as 356; 360 - 356 gives 4 again.
    const float x = camera->GetTransform().GetLocalEulerAngles().x;
    return x > 180.0f ? 360.0f - x : -x;  // the camera's local x is minus the tilt
  }

  sw::test::TestWorld world;
  sw::ScriptInputSource* script = nullptr;
  sw::GameObject* rig = nullptr;
  sw::GameObject* pivot = nullptr;
  CameraLook* look = nullptr;
  sw::Camera* camera = nullptr;
};

TEST_F(CameraTest, TheMouseTurnsThePivotAndTiltsTheCameraWithinTheirLimits) {
  EXPECT_EQ(camera->GetDepthTextureMode() & sw::Camera::kDepthTextureDepth, 1);
  Move(50, 20);  // 5 and 2 axis units, times mouseSmooth 2
  EXPECT_NEAR(PivotYaw(), 10.0f, 1e-3f);
  EXPECT_NEAR(CameraTilt(), 4.0f, 1e-3f);

  // 1000 pixels ask for 200 degrees, far past both limits, so yaw stops at 45 and tilt at 20.
  Move(1000, 1000);
  EXPECT_NEAR(PivotYaw(), 45.0f, 1e-3f);
  EXPECT_NEAR(CameraTilt(), 20.0f, 1e-3f);
  // Ten pixels back are 2 degrees: 45 - 2 = 43. With an unclamped sum of 210 the yaw would still
  // be stuck at 45.
  Move(-10, 0);  // away from the limit at once: the sum is clamped, not the rotation
  EXPECT_NEAR(PivotYaw(), 43.0f, 1e-3f);
}

TEST_F(CameraTest, FrozenLookIgnoresTheMouseAndAResetLastsOneRunningFrame) {
  Move(100, 0);
  // Despite the mouse in its name, this call freezes the look: the next Move adds nothing to the
  // 20 degrees already there. LockMouse sets it running again.
  look->UnLockMouse();
  Move(100, 0);
  EXPECT_NEAR(PivotYaw(), 20.0f, 1e-3f);

  // Puts the pivot back to zero but keeps the accumulated 20 degrees, which is why they return
  // once the look runs.
  look->ResetRotation();
  world.Step();
  EXPECT_NEAR(PivotYaw(), 0.0f, 1e-3f) << "frozen: the reset holds";
  look->LockMouse();
  world.Step();
  EXPECT_NEAR(PivotYaw(), 20.0f, 1e-3f) << "running: the accumulated turn comes back";
  const glm::vec3 forward = camera->GetTransform().GetForward();
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 20.0f, 1e-2f)
      << "the look itself was left at rest, so the view turns by the accumulated turn, no more, no less";
}

TEST_F(CameraTest, TheDeathCamSinksRollsThenShakesAndFreezesTheLook) {
  DeathCam& cam = *camera->GetComponent<DeathCam>();
  const glm::vec3 start = cam.GetTransform().GetPosition();
  cam.Dead();
  EXPECT_TRUE(look->IsLockVision());
  // Half a second covers the whole sinking by 1.5 and the roll to the 25 degrees of the object
  // named in deathTrans.
  world.Step(30);
  EXPECT_NEAR(cam.GetTransform().GetPosition().y, start.y - 1.5f, 1e-3f);
  EXPECT_NEAR(cam.GetTransform().GetEulerAngles().z, 25.0f, 1e-2f);
  world.Step(60);
  EXPECT_GT(glm::length(cam.GetTransform().GetPosition() - (start - glm::vec3(0, 1.5f, 0))), 0.0f) << "shaking";
  // By frame 160 the shaking is over, and the camera must be back at the sunken position, not at
  // its starting height.
  world.Step(70);
  EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition() - (start - glm::vec3(0, 1.5f, 0))), 0.0f, 1e-4f);
  cam.Reset();
  EXPECT_EQ(cam.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(look->IsLockVision()) << "frozen until LockMouse";
}

}  // namespace
