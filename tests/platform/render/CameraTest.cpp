/*
 * Checks how Camera is chosen as the main one, how it converts between world, viewport and screen,
 * and how it guards its settings. The fixture gives each test a fresh world with a 1080 by 1920
 * screen, and the cameras read that size for their aspect and screen points. Conversions are
 * checked against values worked out by hand and then back again, so an error that cancels itself
 * in a round trip still shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/math/Euler.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a failure tells which one is off. Callers pass a wider eps
// where the values are in pixels or have been through a round trip.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { world->GetInput().SetScreenSize(1080, 1920); }

  // A camera tagged "MainCamera" unless told otherwise.
  Camera& MakeCamera(const char* name, const char* tag = Camera::kMainCameraTag) {
    GameObject& object = scene.CreateGameObject(name);
    object.SetTag(tag);
    return object.AddComponent<Camera>();
  }
  // Placed away from the origin and turned on two axes, so no axis mix-up goes unseen.
  Camera& MakeTurnedCamera() {
    Camera& camera = MakeCamera("eye");
    camera.GetTransform().SetPosition({1, 2, 3});
    camera.GetTransform().SetRotation(QuatFromEuler({20, 45, 0}));
    return camera;
  }

  TestWorld world;
  // Must stay below world: members are initialised in declaration order, and this reference is
  // taken from it.
  Scene& scene = world.GetScene();
};

// Uses plain TEST, not the fixture, so no TestWorld exists while GetMain is called.
TEST(CameraWithoutWorldTest, ThereIsNoMainCamera) { EXPECT_EQ(Camera::GetMain(), nullptr); }

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveTaggedObject) {
  EXPECT_EQ(Camera::GetMain(), nullptr) << "an empty scene";
  MakeCamera("untagged", "Untagged");
  Camera& disabled = MakeCamera("disabled");
  disabled.SetEnabled(false);
  Camera& inactive = MakeCamera("inactive");
  inactive.GetGameObject().SetActive(false);
  // A tag without a Camera component must be passed over, not returned as null or treated as the
  // end of the search.
  scene.CreateGameObject("tagged, no camera").SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::GetMain(), nullptr) << "no candidate qualifies";

  Camera& later = MakeCamera("later");
  EXPECT_EQ(Camera::GetMain(), &later);
  EXPECT_EQ(Camera::GetMain(scene), &later);

  // From here the earlier candidates are brought back one at a time, latest first, so each step
  // must displace the current answer.
  inactive.GetGameObject().SetActive(true);
  EXPECT_EQ(Camera::GetMain(), &inactive) << "created earlier, so it comes first once active";
  disabled.SetEnabled(true);
  EXPECT_EQ(Camera::GetMain(), &disabled);

  GameObject& parent = scene.CreateGameObject("rig");
  // The camera and its own object stay enabled and active; its parent alone takes it out of the
  // choice.
  disabled.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  EXPECT_EQ(Camera::GetMain(), &inactive) << "an inactive ancestor takes it out";

  scene.DestroyNow(inactive.GetGameObject());
  EXPECT_EQ(Camera::GetMain(), &later);
  // The last candidate loses its tag, so the result falls back to null although the camera is
  // still enabled.
  later.GetGameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::GetMain(), nullptr);
}

TEST_F(CameraTest, ScreenAndViewportPointsConvertBothWays) {
  Camera& camera = MakeCamera("eye");
  struct Case {
    glm::vec3 screen;
    glm::vec3 viewport;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{540, 960, 5}, {0.5f, 0.5f, 5}},
      {{1080, 1920, -2}, {1, 1, -2}},
      {{270, 1440, 0.25f}, {0.25f, 0.75f, 0.25f}},
      {{-108, 2112, 1}, {-0.1f, 1.1f, 1}},  // off the screen: no clamping
  };
  // x and y are divided by the screen size and z passes through unchanged: (270, 1440) becomes
  // (0.25, 0.75). The way back gets a wider tolerance because its values are in the thousands.
  for (const Case& c : cases) {
    ExpectNear(camera.ScreenToViewportPoint(c.screen), c.viewport, 1e-6f);
    ExpectNear(camera.ViewportToScreenPoint(c.viewport), c.screen, 1e-3f);
  }
}

TEST_F(CameraTest, TheAspectFollowsTheScreenUntilSet) {
  Camera& camera = MakeCamera("eye");
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1080.0f / 1920.0f);
  world->GetInput().SetScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1920.0f / 1080.0f);
  ExpectNear(camera.ScreenToViewportPoint({960, 270, 0}), {0.5f, 0.25f, 0});
  // A set aspect outlives the screen change on the next line; ResetAspect then picks up the size
  // the screen has by that time.
  camera.SetAspect(2.0f);
  world->GetInput().SetScreenSize(1080, 1920);
  EXPECT_TRUE(camera.HasAspectSet());
  EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, TheCentreOfTheViewIsAlongTheCameraForwardFromItsPosition) {
  Camera& camera = MakeTurnedCamera();
  const Transform& t = camera.GetTransform();
  // The middle of the view in both coordinate systems, (0.5, 0.5) and (540, 960), must give the
  // same ray.
  for (const Ray& ray : {camera.ViewportPointToRay({0.5f, 0.5f}), camera.ScreenPointToRay({540, 960, 0})}) {
    ExpectNear(ray.origin, t.GetPosition());
    ExpectNear(ray.direction, t.GetForward());
  }
  // z of a screen point is the depth in front of the camera in world units, hence 10 here and not
  // a value from 0 to 1.
  const glm::vec3 screen = camera.WorldToScreenPoint(t.GetPosition() + t.GetForward() * 10.0f);
  ExpectNear(screen, {540, 960, 10}, 1e-2f);
}

TEST_F(CameraTest, ProjectionIsLeftHandedWithAVerticalFieldOfView) {
  Camera& camera = MakeTurnedCamera();
  camera.SetFieldOfView(50.0f);
  const Transform& t = camera.GetTransform();
  // Half the view's height at distance 1: tan(25°) is about 0.466. At 8 m the top edge is at y =
  // 3.73 and, with an aspect of 0.5625, the left edge is at x = -2.10.
  const float half = std::tan(glm::radians(25.0f));
  const float aspect = 1080.0f / 1920.0f;
  // Points given in the camera's own axes (+x right, +y up, +z forward), at 8 m.
  struct Case {
    glm::vec3 local;
    glm::vec3 viewport;
  };
  const Case cases[] = {
      {{0, half * 8, 8}, {0.5f, 1, 8}},            // top edge: the field of view is vertical
      {{-half * aspect * 8, 0, 8}, {0, 0.5f, 8}},  // left edge, narrowed by the aspect
      {{1, -1, 8}, {0.5f + 0.5f / (half * aspect * 8), 0.5f - 0.5f / (half * 8), 8}},  // right is right, down is down
  };
  for (const Case& c : cases) {
    // Rotated first and then moved, which takes the point from the camera's axes into the world.
    // This avoids the camera's own matrices, so the expected values do not depend on the code
    // under test.
    const glm::vec3 world = t.GetPosition() + t.GetRotation() * c.local;
    ExpectNear(camera.WorldToViewportPoint(world), c.viewport);
    ExpectNear(camera.ViewportToWorldPoint(c.viewport), world, 1e-3f);
    // The ray through the projected point passes through the point.
    const Ray ray = camera.ViewportPointToRay({c.viewport.x, c.viewport.y});
    const glm::vec3 toPoint = world - ray.origin;
    ExpectNear(ray.direction, glm::normalize(toPoint));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f);
  }
}

TEST_F(CameraTest, MatricesMapTheCameraFrameAndTheClipPlanes) {
  Camera& camera = MakeTurnedCamera();
  camera.SetNearClip(0.5f);
  camera.SetFarClip(40.0f);
  const Transform& t = camera.GetTransform();
  const glm::mat4 view = camera.GetViewMatrix();
  // The eye maps to the view's origin, and the next two checks fix the axes: forward is +z and
  // right is +x, with lengths kept.
  ExpectNear(glm::vec3(view * glm::vec4(t.GetPosition(), 1)), {0, 0, 0});
  ExpectNear(glm::vec3(view * glm::vec4(t.GetPosition() + t.GetForward() * 3.0f, 1)), {0, 0, 3});
  ExpectNear(glm::vec3(view * glm::vec4(t.GetPosition() + t.GetRight(), 1)), {1, 0, 0});
  const glm::mat4 projection = camera.GetProjectionMatrix();
  const glm::vec4 nearPoint = projection * glm::vec4(0, 0, 0.5f, 1);
  const glm::vec4 farPoint = projection * glm::vec4(0, 0, 40.0f, 1);
  // After the divide by w the near plane lies at -1 and the far plane at 1, which is OpenGL's
  // default depth range.
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, kEps);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, kEps);
}

TEST_F(CameraTest, BadSettingsThrowAndChangeNothing) {
  Camera& camera = MakeCamera("eye");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // Each setter call is wrapped so that it runs inside EXPECT_THROW and not while the table is
    // built. The lambdas all refer to the same camera, so a value wrongly kept by one case would
    // show in the checks after the loop.
    std::function<void()> set;
  };
  const Case cases[] = {
      {"no field of view", [&] { camera.SetFieldOfView(0); }},
      {"a half turn of view", [&] { camera.SetFieldOfView(180); }},
      {"field of view not a number", [&] { camera.SetFieldOfView(nan); }},
      {"near at 0", [&] { camera.SetNearClip(0); }},
      {"near beyond far", [&] { camera.SetNearClip(500); }},
      {"far before near", [&] { camera.SetFarClip(0.05f); }},
      {"far infinite", [&] { camera.SetFarClip(std::numeric_limits<float>::infinity()); }},
      {"negative flags", [&] { camera.SetDepthTextureMode(-1); }},
      {"no aspect", [&] { camera.SetAspect(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.set(), std::invalid_argument);
  }
  // The defaults, which also explain the cases above: a near clip of 500 equals the far clip and
  // is refused, so the two must differ, and a far clip of 0.05 lies before the near clip of 0.1.
  EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
  EXPECT_EQ(camera.GetNearClip(), 0.1f);
  EXPECT_EQ(camera.GetFarClip(), 500.0f);
  EXPECT_EQ(camera.GetDepthTextureMode(), 0);
  EXPECT_FALSE(camera.HasAspectSet());

  camera.SetDepthTextureMode(camera.GetDepthTextureMode() | Camera::kDepthTextureDepth);
  camera.SetDepthTextureMode(camera.GetDepthTextureMode() | 8);
  EXPECT_EQ(camera.GetDepthTextureMode(), 9) << "unknown bits are kept";
}

}  // namespace
}  // namespace sw::test
