#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/math/Euler.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, AnglesApplyZThenXThenYAndReadBackInRange) {
  const glm::vec3 v(0.3f, -1.2f, 2.0f);
  const glm::vec3 angles[] = {{30, 45, 60}, {10, 200, 330}, {80, 0, 0}, {0, 90, 0}, {350, 10, 5}};
  for (glm::vec3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
    const glm::vec3 r = glm::radians(a);
    const glm::vec3 byHand = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                             (glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * (glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * v));
    ExpectNear(QuatFromEuler(a) * v, byHand);
    ExpectNear(EulerFromQuat(QuatFromEuler(a)), a, 1e-2f);
  }
  const glm::vec3 wrapped = EulerFromQuat(QuatFromEuler({-30, -90, 0}));
  ExpectNear(wrapped, {330, 270, 0}, 1e-2f);
  // +90 about y turns forward (+z) to the right (+x).
  ExpectNear(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, HierarchyPlacementAndDirections) {
  TestWorld world;
  Scene& scene = world.GetScene();
  Transform& parent = scene.CreateGameObject("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});

  Transform& child = scene.CreateGameObject("child").GetTransform();
  child.SetPosition({10, 0, 4});
  child.SetParent(&parent, true);
  ExpectNear(child.GetPosition(), {10, 0, 4});
  ExpectNear(child.GetLocalPosition(), {-2, 0, 0});
  ExpectNear(child.GetLossyScale(), {1, 1, 1});
  ExpectNear(child.GetForward(), {0, 0, 1});

  Transform& other = scene.CreateGameObject("other").GetTransform();
  other.SetLocalPosition({0, 0, 1});
  other.SetParent(&parent, false);
  // Local placement kept: one unit forward of a parent scaled by 2.
  ExpectNear(other.GetPosition(), {12, 0, 0});

  ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.Translate({0, 0, 1});  // along its own forward, which is world +z
  ExpectNear(child.GetPosition(), {10, 0, 5});

  child.LookAt({10, 3, 5});
  ExpectNear(child.GetForward(), {0, 1, 0});
  child.LookAt({20, 0, 5});
  ExpectNear(child.GetForward(), {1, 0, 0});
  ExpectNear(child.GetUp(), {0, 1, 0});

  EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
  EXPECT_TRUE(child.IsChildOf(parent));
}

}  // namespace
}  // namespace sw::test
