/*
 * Checks the angle convention, the placement of transforms in a hierarchy, and the caching of
 * their world values. The Euler test compares the conversions with rotations composed by hand. The
 * hierarchy test follows one scaled and turned parent through small, hand-checkable numbers. The
 * last test changes something above a leaf whose world values were already read, then compares
 * them with the Uncached functions, which recompute everything from local values up to the root.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Euler.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// The tolerance is absolute and per component. Angles in degrees are compared more loosely, with
// 1e-2.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, AnglesApplyZThenXThenYAndReadBackInRange) {
  // Three different components, none of them zero, so a swapped axis or sign shows in the result.
  const glm::vec3 v(0.3f, -1.2f, 2.0f);
  // Each x lies within 90 degrees of level, counted round the circle, so the angles read back as
  // the same triple and not as another one for the same rotation.
  const glm::vec3 angles[] = {{30, 45, 60}, {10, 200, 330}, {80, 0, 0}, {0, 90, 0}, {350, 10, 5}};
  for (glm::vec3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
    const glm::vec3 r = glm::radians(a);
    const glm::vec3 byHand = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                             (glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * (glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * v));
    ExpectNear(QuatFromEuler(a) * v, byHand);
    ExpectNear(EulerFromQuat(QuatFromEuler(a)), a, 1e-2f);
  }
  // Negative angles come back in the range from 0 to 360: -30 as 330 and -90 as 270.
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
  // Keeps the world placement, so the local one must change. The offset (0, 0, 4) is (-4, 0, 0) in
  // the turned parent, halved by its scale to (-2, 0, 0); the local scale likewise becomes one
  // half.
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

  // A direction is only turned back, so its length stays 1. The two point conversions below also
  // apply position and scale: (0, 0, 1) doubles to two units along +x, giving 12.
  ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.Translate({0, 0, 1});  // along its own forward, which is world +z
  ExpectNear(child.GetPosition(), {10, 0, 5});

  // Straight up, where forward and the usual up vector are parallel and give no sideways axis.
  // Only forward is checked here; the next call shows that a level view recovers its upright up.
  child.LookAt({10, 3, 5});
  ExpectNear(child.GetForward(), {0, 1, 0});
  child.LookAt({20, 0, 5});
  ExpectNear(child.GetForward(), {1, 0, 0});
  ExpectNear(child.GetUp(), {0, 1, 0});

  // Would close a loop, as child already hangs below parent. The refusal must leave the old
  // relation in place, which the next line checks.
  EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
  EXPECT_TRUE(child.IsChildOf(parent));
}

// The world values as they were computed before they were cached: from the local ones, up to the root, every time.
glm::mat4 UncachedMatrix(const Transform& t) {
  // Scale first, then rotation, then translation, as the product is read from the right. The order
  // of multiplication matters for more than meaning: the results are compared exactly, so a
  // different grouping could round differently and fail.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) * glm::mat4_cast(t.GetLocalRotation()) *
                          glm::scale(glm::mat4(1.0f), t.GetLocalScale());
  return t.GetParent() == nullptr ? local : UncachedMatrix(*t.GetParent()) * local;
}
glm::quat UncachedRotation(const Transform& t) {
  // Normalised at each level below the root, while the root's own rotation is returned as it is.
  // The cached value has to round the same way.
  return t.GetParent() == nullptr ? t.GetLocalRotation()
                                  : glm::normalize(UncachedRotation(*t.GetParent()) * t.GetLocalRotation());
}
glm::vec3 UncachedScale(const Transform& t) {
  // Multiplied per axis without regard to rotation, so under a turned parent with uneven scale
  // this is not the scale contained in the matrix.
  return t.GetParent() == nullptr ? t.GetLocalScale() : UncachedScale(*t.GetParent()) * t.GetLocalScale();
}

// Each change above a transform, made after its world values were read (and cached), shows in them at once, bit for
// bit as computed afresh: moves, turns and scales of an ancestor, and reparenting.
TEST(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
  // Lambdas without captures, kept as function pointers, each making one kind of change above the
  // leaf. A new way to move a transform belongs in this list.
  const struct {
    const char* what;
    void (*change)(Transform& root, Transform& mid, Transform& other);
  } cases[] = {
      {"root moved",
       [](Transform& root, Transform&, Transform&) {
         root.SetLocalPosition({1, 2, 3});
       }},
      {"root turned",
       [](Transform& root, Transform&, Transform&) {
         root.SetLocalEulerAngles({10, 20, 30});
       }},
      {"root scaled",
       [](Transform& root, Transform&, Transform&) {
         root.SetLocalScale({2, 0.5f, 1});
       }},
      {"mid placed in the world",
       [](Transform&, Transform& mid, Transform&) {
         mid.SetPosition({-4, 0, 9});
       }},
      {"mid turned in the world",
       [](Transform&, Transform& mid, Transform&) {
         mid.SetEulerAngles({0, 90, 0});
       }},
      {"mid rotated",
       [](Transform&, Transform& mid, Transform&) {
         mid.Rotate({5, 0, 0});
       }},
      {"mid reparented, world kept", [](Transform&, Transform& mid, Transform& other) { mid.SetParent(&other); }},
      {"mid reparented, local kept",
       [](Transform&, Transform& mid, Transform& other) { mid.SetParent(&other, false); }},
      {"mid made a root", [](Transform&, Transform& mid, Transform&) { mid.SetParent(nullptr); }},
      {"position after rotation",
       [](Transform& root, Transform& mid, Transform&) {
         root.SetLocalPosition({3, 0, 0});
         (void)mid.GetPosition();  // caches mid's position and the root's matrix, not mid's
         // Mid's position is cached while its matrix is still stale. A turn that passed over mid
         // because of the stale matrix would leave the old position (3, 1, 0) behind.
         root.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case, so that changes do not add up.
    TestWorld world;
    Scene& scene = world.GetScene();
    Transform& root = scene.CreateGameObject("root").GetTransform();
    Transform& other = scene.CreateGameObject("other").GetTransform();
    // Moved and scaled, so that reparenting mid under it makes a visible difference to the leaf.
    other.SetLocalPosition({0, 7, 0});
    other.SetLocalScale({3, 3, 3});
    Transform& mid = scene.CreateGameObject("mid").GetTransform();
    mid.SetParent(&root, false);
    mid.SetLocalPosition({0, 1, 0});
    Transform& leaf = scene.CreateGameObject("leaf").GetTransform();
    leaf.SetParent(&mid, false);
    leaf.SetLocalPosition({0, 0, 2});
    leaf.SetLocalEulerAngles({0, 45, 0});
    // Read, so that the values are cached before the change.
    (void)leaf.GetLocalToWorldMatrix();
    (void)leaf.GetWorldToLocalMatrix();
    (void)leaf.GetRotation();
    (void)leaf.GetLossyScale();
    (void)leaf.GetPosition();
    (void)mid.GetPosition();
    (void)leaf.GetMovedAt();
    // Taken after the reads, so a later stamp on the leaf can come only from the change itself.
    const uint64_t before = Transform::GetChanges();
    c.change(root, mid, other);
    EXPECT_GT(leaf.GetMovedAt(), before);
    EXPECT_EQ(leaf.GetLocalToWorldMatrix(), UncachedMatrix(leaf));
    EXPECT_EQ(leaf.GetWorldToLocalMatrix(), glm::inverse(UncachedMatrix(leaf)));
    EXPECT_EQ(leaf.GetRotation(), UncachedRotation(leaf));
    EXPECT_EQ(leaf.GetLossyScale(), UncachedScale(leaf));
    // Computed from the parent's matrix and the local position, without the leaf's own rotation
    // and scale, as these do not affect where it is.
    EXPECT_EQ(leaf.GetPosition(), glm::vec3(UncachedMatrix(mid) * glm::vec4(leaf.GetLocalPosition(), 1.0f)));
    const glm::mat4 aboveMid = mid.GetParent() != nullptr ? UncachedMatrix(*mid.GetParent()) : glm::mat4(1.0f);
    EXPECT_EQ(mid.GetPosition(), glm::vec3(aboveMid * glm::vec4(mid.GetLocalPosition(), 1.0f)));
    // An unrelated root moves next, which must not give the leaf a newer stamp than this count.
    const uint64_t settled = Transform::GetChanges();
    scene.CreateGameObject("elsewhere").GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_LE(leaf.GetMovedAt(), settled) << "a move elsewhere leaves it be";
  }
}

}  // namespace
}  // namespace sw::test
