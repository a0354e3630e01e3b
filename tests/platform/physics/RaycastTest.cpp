/*
 * Casts rays into small scenes of boxes, spheres and capsules and checks which collider, body and
 * transform come back, and at what distance. Most scenes sit on the +z axis, so an expected value
 * is the collider's centre minus its half depth along z. Several tests change a transform or
 * collider and cast again with no step between, which works because the ray syncs pending changes
 * first; one test turns that off and syncs by hand. The loops over cases unload the scene at the
 * start of each round, so a name looked up there belongs to the current case.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr int kPlayerLayer = 10;
// Equals ~(1 << 10), as 1 << 10 is 1024 and ~1024 is -1025: each layer bit is set but that of
// kPlayerLayer. Change the two together.
constexpr int kAllButPlayer = -1025;

class RaycastTest : public ::testing::Test {
 protected:
  // Must stay above scene, which is initialised from it; members are built in declaration order.
  TestWorld world;
  Scene& scene = world.GetScene();
};

TEST_F(RaycastTest, PassesThroughMaskedLayersAndStopsAtTheDistance) {
  // Its near face is at z = 1.5, in front of the wall on the same line, so a ray that ignored the
  // mask would report it first.
  GameObject& player = AddBox(scene, "player", {0.0f, 0.0f, 2.0f});
  player.SetLayer(kPlayerLayer);
  GameObject& wall = AddBox(scene, "wall", {0.0f, 0.0f, 150.0f}, {10.0f, 10.0f, 1.0f});

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, kAllButPlayer)) << "the wall lies beyond 100";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, std::numeric_limits<float>::infinity(), kAllButPlayer));
  EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
  // The wall is 1 deep and centred at 150, so its near face is at 150 - 0.5.
  EXPECT_NEAR(hit.distance, 149.5f, 1e-3f);

  wall.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});  // seen by the next ray, without a frame between
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, kAllButPlayer));
  EXPECT_EQ(hit.transform, &wall.GetTransform());
  EXPECT_NEAR(hit.point.z, 49.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  // A direction of length 3 tells the two readings of distance apart: the near face is at 1.5,
  // while counting in lengths of the given vector would give 0.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward * 3.0f, hit, 100.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, player.GetComponent<BoxCollider>()) << "with every layer, the player is in the way";
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f) << "the distance runs along the unit direction";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 1.0f)) << "stops short of the player";
}

TEST_F(RaycastTest, AHitOnAChildColliderReportsTheBodysTransform) {
  GameObject& crate = AddBox(scene, "crate", {0.0f, 0.0f, 10.0f});
  RigidBody& body = AddBody(crate);
  body.SetUseGravity(false);
  // Its centre is at world y = 1 and it spans 0.9 to 1.1. The crate ends at y = 0.5, so a ray at y
  // = 1 meets the lid and passes over the crate.
  GameObject& lid = AddBox(scene, "lid", {0.0f, 1.0f, 0.0f}, {1.0f, 0.2f, 1.0f}, &crate.GetTransform());
  SphereCollider& sensor = lid.AddComponent<SphereCollider>();
  // Small enough to lie wholly inside the lid's box, which hides it until that box is disabled.
  // Its front is then met at 10 - 0.05 = 9.95.
  sensor.SetRadius(0.05f);
  sensor.SetIsTrigger(true);
  GameObject& loose = AddBox(scene, "loose", {5.0f, 0.0f, 10.0f});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, kForward, hit));
  EXPECT_EQ(hit.collider, lid.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidBody, &body);
  EXPECT_EQ(hit.transform, &crate.GetTransform()) << "the body's, not the collider's own";
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.collider, crate.GetComponent<BoxCollider>()) << "each part of the body is told apart";

  lid.GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, kForward, hit));
  EXPECT_EQ(hit.collider, &sensor) << "rays hit triggers";
  EXPECT_EQ(hit.transform, &crate.GetTransform());
  EXPECT_NEAR(hit.distance, 9.95f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.rigidBody, nullptr);
  EXPECT_EQ(hit.transform, &loose.GetTransform()) << "a static collider reports its own";

  // With false the local position (5, 0, 10) is kept rather than the world one. Under the crate at
  // z = 10 that puts the box at z = 20, with its near face at 19.5, and makes it part of the
  // crate's body.
  loose.GetTransform().SetParent(&crate.GetTransform(), false);  // its place now counts from the crate's
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.rigidBody, &body);
  EXPECT_EQ(hit.transform, &crate.GetTransform());
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// Returns its argument so that a collider can be added in the same expression. The z of 10 is what
// the expected hits below are counted from.
GameObject& Place(GameObject& go) {
  go.GetTransform().SetPosition({0, 0, 10});
  return go;
}

struct ScaleCase {
  const char* what;
  void (*build)(Scene& scene);
  glm::vec3 scale;
  float hitZ;  // where a ray along +z from the origin meets the shape after scaling
};

// Expected values are 10 minus the scaled half depth: the box gives 10 - 0.5 * 4 = 8. The sphere
// grows by its largest axis scale, here 3 along y, so even along z it is met at 10 - 1.5 = 8.5.
TEST_F(RaycastTest, AScaledColliderIsHitWhereTheScaledShapeIs) {
  const ScaleCase cases[] = {
      {"box",
       [](Scene& s) {
         AddBox(s, "target", {0, 0, 10});
       },
       {4, 4, 4},
       8.0f},
      {"sphere under a non-uniform scale",
       [](Scene& s) { Place(s.CreateGameObject("target")).AddComponent<SphereCollider>(); },
       {1, 3, 1},
       8.5f},
      {"capsule along z",
       [](Scene& s) { Place(s.CreateGameObject("target")).AddComponent<CapsuleCollider>().SetDirection(2); },
       {1, 1, 2},
       8.0f},
      {"box with its centre scaled too",
       [](Scene& s) {
         // The offset scales as well: the centre moves to 10 - 0.5 * 2 = 9 and the half depth
         // becomes 1, so the face is at 8. An unscaled offset would give 8.5.
         AddBox(s, "target", {0, 0, 10}).GetComponent<BoxCollider>()->SetCenter({0, 0, -0.5f});
       },
       {2, 2, 2},
       8.0f},
      {"dynamic body",
       [](Scene& s) {
         AddBody(AddBox(s, "target", {0, 0, 10})).SetUseGravity(false);
       },
       {3, 3, 3},
       8.5f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    scene.UnloadAll();
    c.build(scene);
    GameObject& target = *scene.Find("target");
    // Lets the collider enter the simulation at scale 1 first, so the scale set next has to change
    // a shape that already exists.
    world.Step();
    target.GetTransform().SetLocalScale(c.scale);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_NEAR(hit.point.z, c.hitZ, 2e-3f);
    // The second ray shows that the step keeps the scaled shape, which matters most for the
    // dynamic body, whose transform the simulation also writes.
    world.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_NEAR(hit.point.z, c.hitZ, 2e-3f) << "and still there after a step";
  }
}

// Each changes the collider or what is above it, never its own transform, after the collider was last synced.
TEST_F(RaycastTest, AChangeAboveOrOnTheColliderAloneReachesTheNextRay) {
  struct Case {
    const char* what;
    void (*change)(GameObject& target);
    // Zero can stand for a miss because none of the cases puts a face at z = 0.
    float hitZ;  // where the ray along +z from the origin meets it after, or 0 for no hit
  };
  const Case cases[] = {
      {"centre",
       [](GameObject& g) {
         // The centre goes from 10 to 8, and the half depth of 0.5 stays.
         g.GetComponent<BoxCollider>()->SetCenter({0, 0, -2});
       },
       7.5f},
      {"size",
       [](GameObject& g) {
         g.GetComponent<BoxCollider>()->SetSize({1, 1, 3});
       },
       8.5f},
      {"parent moved",
       [](GameObject& g) {
         // The target's local z of 10 now counts from 3, so its centre is at 13. In the next case
         // the parent's scale of 0.5 halves both that offset and the box: 5 - 0.25 = 4.75.
         g.GetTransform().GetParent()->SetPosition({0, 0, 3});
       },
       12.5f},
      {"parent scaled", [](GameObject& g) { g.GetTransform().GetParent()->SetLocalScale(glm::vec3(0.5f)); }, 4.75f},
      {"layer masked", [](GameObject& g) { g.SetLayer(kPlayerLayer); }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.UnloadAll();
    GameObject& holder = scene.CreateGameObject("holder");
    GameObject& target = AddBox(scene, "target", {0, 0, 10}, glm::vec3(1.0f), &holder.GetTransform());
    world.Step();
    RaycastHit hit;
    // Proves the target is hit before the change, so that the miss expected of the masked layer is
    // due to the change.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, kAllButPlayer));
    c.change(target);
    const bool hits = Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, kAllButPlayer);
    ASSERT_EQ(hits, c.hitZ != 0.0f);
    if (hits) {
      EXPECT_NEAR(hit.point.z, c.hitZ, 2e-3f);
    }
  }
}

TEST_F(RaycastTest, AScaleChangedEveryFrameReachesTheShapeEachPhase) {
  GameObject& target = AddBox(scene, "target", {0, 0, 10});
  for (int frame = 1; frame <= 20; ++frame) {
    // Runs from 1.1 to 3.0, so the near face comes closer from 9.45 to 8.5. A shape one frame
    // behind would be 0.05 off, far more than the tolerance.
    const float s = 1.0f + 0.1f * static_cast<float>(frame);
    target.GetTransform().SetLocalScale(glm::vec3(s));
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    ASSERT_NEAR(hit.point.z, 10.0f - 0.5f * s, 2e-3f) << "frame " << frame;
  }
}

TEST_F(RaycastTest, WithoutAutoSyncRaysSeeTheLastSync) {
  GameObject& wall = AddBox(scene, "wall", {0, 0, 10});
  GameObject& gone = AddBox(scene, "gone", {0, 0, 5});
  // Brings both boxes in at their first places, which are then the ones rays see once automatic
  // syncing is off.
  Physics::SyncTransforms();
  Physics::SetAutoSyncTransforms(false);
  wall.GetTransform().SetPosition({0, 0, 20});
  // It stood nearer than the wall, so had it stayed in the simulation the next ray would stop at
  // 4.5.
  scene.DestroyNow(gone);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.transform, &wall.GetTransform()) << "what left is skipped even before the sync";
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f) << "where it was at the last sync";
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
  wall.GetTransform().SetPosition({0, 0, 30});
  world.Step();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.point.z, 29.5f, 1e-3f) << "each physics phase syncs";
}

// Shapes the ray cannot meet before the nearest hit so far are passed over; what is hit must not change.
TEST_F(RaycastTest, TheNearestShapeIsHitWhateverOrderTheyComeIn) {
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near one made first" : "far ones made first");
    scene.UnloadAll();
    const float zs[] = {4.0f, 8.0f, 12.0f, 16.0f};
    for (int i = 0; i < 4; ++i) {
      const float z = nearFirst ? zs[i] : zs[3 - i];
      AddBox(scene, "box" + std::to_string(static_cast<int>(z)), {0, 0, z});
    }
    // Off the axis, spanning x from -0.05 to 0.45 and z from 5.75 to 6.25, between box4 and box8.
    // The ray from z = 5 starts behind box4 and must choose this over box8 at 7.5.
    AddBody(AddBox(scene, "body", {0.2f, 0, 6.0f}, glm::vec3(0.5f))).SetUseGravity(false);
    Place(scene.CreateGameObject("ball")).AddComponent<SphereCollider>().SetRadius(0.3f);
    scene.Find("ball")->GetTransform().SetPosition({-0.2f, 0, 10.0f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.transform, &scene.Find("box4")->GetTransform());
    ASSERT_TRUE(Physics::Raycast({0.2f, 0, 5.0f}, kForward, hit));
    EXPECT_EQ(hit.transform, &scene.Find("body")->GetTransform());
    ASSERT_TRUE(Physics::Raycast({-0.2f, 0, 9.0f}, kForward, hit));
    EXPECT_EQ(hit.transform, &scene.Find("ball")->GetTransform());
    // Bullet's ray stops within a millimetre of a shape: one that passes that close to an edge meets it, on the
    // rounding of its margin.
    ASSERT_TRUE(Physics::Raycast({0.5004f, 0, 13.0f}, kForward, hit));
    EXPECT_EQ(hit.transform, &scene.Find("box16")->GetTransform());
    // The flat face is 2.5 from the start; the rounded edge is met slightly deeper. The ray at x =
    // 0.52 passes 0.02 from the side and misses.
    EXPECT_NEAR(hit.distance, 2.53f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({0.52f, 0, 13.0f}, kForward, hit)) << "nor farther";
  }
}

TEST_F(RaycastTest, BadRaysAreRefused) {
  RaycastHit hit;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit), std::invalid_argument);
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, {nan, 0, 1}, hit), std::invalid_argument);
  EXPECT_THROW(Physics::Raycast({nan, 0, 0}, kForward, hit), std::invalid_argument);
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, kForward, hit, -1.0f), std::invalid_argument);
  // A length of zero is valid, unlike a negative one, but reaches nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 0.0f));
}

}  // namespace
}  // namespace sw::test
