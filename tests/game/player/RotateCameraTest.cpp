/*
 * Drives a RotateCamera rig with scripted touches and checks the turn it ends in against a
 * quaternion worked out by hand. Each test queues events with Next() for the coming frame, then
 * calls world.Step() so that they are read, and checks after that. Angles and rotation are checked
 * separately because the two can part: LookAt, ResetRotation and SetRotation change the rotation
 * but leave the angles for the next drag to build on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "game/GameTypes.h"
#include "game/player/RotateCamera.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace {

// The rig starts turned; the orbit camera puts it at rest before its first frame.
constexpr const char* kRig = R"({ "root": { "name": "Orbit Rig", "rotation": [10, 30, 0],
  "components": { "RotateCamera": { "minXAngle": -1, "maxXAngle": 1, "minYAngle": -0.5, "maxYAngle": 0.5 } } } })";

// Tilt p about world X, then turn q about world Y, written out as the rig's quaternion.
glm::quat Expected(float xAngle, float yAngle) {
  // A quaternion carries half its turn, hence the halves. The product is turn times tilt, so the
  // tilt acts first, and z is negative because j times i is -k; the other order would flip that
  // sign.
  const float p = yAngle / 2, q = xAngle / 2;
  return glm::quat(std::cos(p) * std::cos(q), std::sin(p) * std::cos(q), std::cos(p) * std::sin(q),
                   -std::sin(p) * std::sin(q));
}

class RotateCameraTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }
  void SetUp() override {
    // The world's input takes ownership of the source; `script` only borrows it and must not be
    // used once `world` is gone.
    script = &world->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("drag"));
    world.GetScene().Clone(*sw::Template::FromJson(sw::Json::parse(kRig), "rig.json", nullptr));
    orbit = RotateCamera::Instance().Get();
    world.Step();
  }
  void TearDown() override { EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0); }

  // FrameCount() + 1 is the frame the next Step() runs, so events have to be queued before that
  // step.
  sw::ScriptInputSource::FrameEvents Next() { return script->At(world->GetClock().FrameCount() + 1); }
  glm::quat Rotation() const { return orbit->GetTransform().GetRotation(); }
  // q and -q are the same turn.
  static testing::AssertionResult Same(glm::quat actual, glm::quat expected) {
    // The dot product is the cosine of half the angle between the turns, so 1e-5 below 1 allows
    // about half a degree.
    if (std::abs(std::abs(glm::dot(actual, expected)) - 1.0f) < 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not (" << expected.w << ", " << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
  }

  sw::test::TestWorld world;
  sw::ScriptInputSource* script = nullptr;
  RotateCamera* orbit = nullptr;
};

TEST_F(RotateCameraTest, ADragTurnsTheRigFromWhereTheTouchBeganByTheFormula) {
  EXPECT_TRUE(Same(Rotation(), glm::quat(1, 0, 0, 0)));
  struct Case {
    glm::vec2 from, to;
    float xAngle, yAngle;  // rad added by the drag on a 1080 x 1920 screen
  };
  // One screen width or height is worth 10 rad, with y reversed. In the third case x moves 400 -
  // 100 = 300 px, or 300 / 108 = 2.78 rad, and y moves 300 - 500 = -200 px, which gives +1.04 rad.
  const Case cases[] = {
      {{540, 960}, {648, 960}, 1.0f, 0.0f},                        // a tenth of the width to the right
      {{540, 960}, {540, 1152}, 0.0f, -1.0f},                      // a tenth of the height up tilts down
      {{100, 500}, {400, 300}, 300.0f / 108.0f, 200.0f / 192.0f},  // both at once
      {{0, 960}, {1080, 960}, 10.0f, 0.0f},                        // the whole width: 10 rad, past every limit
  };
  // Running totals, since each drag adds to the angle the last one left: x goes 1, 1, 3.78, 13.78.
  float x = 0.0f, y = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
    Next().TouchDown(0, c.from);
    world.Step();
    // The stop half way tells the formula from a sum. In the first case, adding each frame's
    // offset from the start would give 0.5 + 1.0 = 1.5 rad instead of 1.0.
    Next().TouchMove(0, (c.from + c.to) * 0.5f);
    world.Step();
    Next().TouchMove(0, c.to);
    world.Step();
    x += c.xAngle;
    y += c.yAngle;
    EXPECT_NEAR(orbit->GetXAngle(), x, 1e-4f) << "from the start point, not summed frame by frame";
    EXPECT_NEAR(orbit->GetYAngle(), y, 1e-4f);
    EXPECT_TRUE(Same(Rotation(), Expected(x, y)));
    Next().TouchUp(0);
    world.Step();
  }
  EXPECT_NEAR(orbit->GetTransform().GetForward().y, -std::sin(y), 1e-4f) << "a positive pitch looks down";
}

TEST_F(RotateCameraTest, OnlyTheFirstFingerTurnsAndAStillFingerHolds) {
  Next().TouchDown(0, {500, 500}).TouchDown(1, {800, 800});
  world.Step();
  Next().TouchMove(1, {900, 1000});
  world.Step();
  EXPECT_TRUE(Same(Rotation(), glm::quat(1, 0, 0, 0)));
  // Finger 0 moves 54 px, which is 0.5 rad; the large move of finger 1 in the same frame must add
  // nothing.
  Next().TouchMove(0, {554, 500}).TouchMove(1, {100, 100});
  world.Step();
  EXPECT_TRUE(Same(Rotation(), Expected(0.5f, 0.0f)));
  world.Step(5);  // held still
  EXPECT_TRUE(Same(Rotation(), Expected(0.5f, 0.0f)));
  EXPECT_NEAR(orbit->GetXAngle(), 0.5f, 1e-5f);
}

TEST_F(RotateCameraTest, LockingResettingAndLookingAtKeepTheHeldAngles) {
  Next().TouchDown(0, {0, 0});
  world.Step();
  Next().TouchMove(0, {108, 0});
  world.Step();
  Next().TouchUp(0);
  world.Step();
  ASSERT_NEAR(orbit->GetXAngle(), 1.0f, 1e-5f);

  // Facing +x is a quarter turn from rest, which the half-way check of the reset below relies on.
  orbit->LookAt({3, 0, 0});
  EXPECT_TRUE(orbit->isLockCam);
  EXPECT_NEAR(glm::distance(orbit->GetTransform().GetForward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  Next().TouchDown(0, {500, 0});  // begins while locked
  world.Step();
  Next().TouchMove(0, {520, 0});
  world.Step();
  EXPECT_NEAR(glm::distance(orbit->GetTransform().GetForward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "locked";

  orbit->ResetRotation();
  EXPECT_FALSE(orbit->isLockCam);
  // The way back from 90 degrees takes 36 frames, so 18 of them leave 45 degrees.
  world.Step(18);  // 0.3 s: half way back
  EXPECT_NEAR(glm::degrees(glm::angle(Rotation())), 45.0f, 1.0f);
  world.Step(18);
  EXPECT_TRUE(Same(Rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_NEAR(orbit->GetXAngle(), 1.0f, 1e-5f) << "the reset leaves the angles";

  // The touch that began while locked moves now: the earlier touch's start point and start angle count.
  Next().TouchMove(0, {554, 0});
  world.Step();
  // The start point is still x = 0 and the start angle 0, giving 5.13 rad. Had the locked touch
  // set its own start at 500 with the held angle 1.0, the result would be 1.5.
  EXPECT_NEAR(orbit->GetXAngle(), 554.0f / 108.0f, 1e-4f);
  EXPECT_TRUE(Same(Rotation(), Expected(554.0f / 108.0f, 0.0f)));

  // Unlike ResetRotation this acts at once, so the rotation is checked without a step.
  orbit->SetRotation();
  EXPECT_TRUE(Same(Rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_NEAR(orbit->GetXAngle(), 554.0f / 108.0f, 1e-4f);
  Next().TouchUp(0);
  world.Step();
  Next().TouchDown(0, {0, 0});
  world.Step();
  Next().TouchMove(0, {54, 0});
  world.Step();
  EXPECT_TRUE(Same(Rotation(), Expected(554.0f / 108.0f + 0.5f, 0.0f))) << "the next drag jumps back to the held angle";
}

}  // namespace
