/*
 * Drops, pushes, moves and reparents bodies in small scenes, runs a number of physics steps and
 * checks where they end up, how fast they move and whether they sleep. A step lasts 1/60 s, so
 * counts such as 60 or 240 mean one or four seconds, and the expected heights follow from the
 * shape's half height above a ground at y = 0. Control passes between the simulation and the
 * transforms: dynamic bodies write their transforms, while kinematic ones, and those under a
 * driving AnimationDriver, follow them. Tests that loop over cases build a fresh TestWorld for
 * each, so nothing left moving in one can disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/AnimationDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class RigidBodyTest : public ::testing::Test {
 protected:
  // Declared before scene because the reference below is taken from it during construction.
  TestWorld world;
  Scene& scene = world.GetScene();
};

struct RestCase {
  const char* what;
  void (*build)(GameObject& go);
  // Where the object's origin ends up, not the shape's centre: for a shape offset from its object
  // the two differ.
  float restY;         // m, of the transform
  bool rolls = false;  // round across the ground: it may roll off, so only the height counts
};

TEST(RigidBodyRestTest, FallsOntoTheGroundAndRestsAtTheHeightOfItsShape) {
  const RestCase cases[] = {
      {"unit box", [](GameObject& go) { go.AddComponent<BoxCollider>(); }, 0.5f},
      {"sphere", [](GameObject& go) { go.AddComponent<SphereCollider>().SetRadius(0.3f); }, 0.3f},
      {"capsule lying along x",
       [](GameObject& go) {
         auto& c = go.AddComponent<CapsuleCollider>();
         c.SetRadius(0.25f);
         c.SetDirection(0);
       },
       0.25f, true},
      {"flattened by scale",
       [](GameObject& go) {
         // The half height becomes 0.5 * 0.2 = 0.1, which is the rest height.
         go.GetTransform().SetLocalScale({2.0f, 0.2f, 2.0f});
         go.AddComponent<BoxCollider>();
       },
       0.1f},
      {"shape above its centre",
       [](GameObject& go) {
         // The box's underside is at y + 1 - 0.5, so it touches the ground when the transform is
         // at y = -0.5, below the surface.
         go.AddComponent<BoxCollider>().SetCenter({0.0f, 1.0f, 0.0f});
       },
       -0.5f},
      {"shape beside its centre",  // held up by its own weight only if that acts at the shape
       [](GameObject& go) {
         // The object's own origin hangs 2 m to the side of the box. Were the weight to act there,
         // the box would tip over, and the checks on x and rotation below would fail.
         go.AddComponent<BoxCollider>().SetCenter({2.0f, 0.0f, 0.0f});
       },
       0.5f},
      {"shape on a child",
       [](GameObject& go) {
         GameObject& child = go.GetScene()->CreateGameObject("child", &go.GetTransform());
         // The sphere's centre is 1 below the body and its radius is 0.5, so the body stops at
         // 1.5. This shows that a collider on a child holds up the parent's body.
         child.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
         child.AddComponent<SphereCollider>();
       },
       1.5f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    AddGround(w.GetScene());
    GameObject& go = w.GetScene().CreateGameObject("dropped");
    go.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    // The shape is built before the body is added, so the body finds its colliders, on itself or
    // on a child, already there.
    c.build(go);
    RigidBody& body = AddBody(go);
    w.Step(60);
    // One second of free fall covers about 4.9 m, more than the drop, so by now even the case that
    // rests highest, at 1.5, is under 2.
    EXPECT_LT(go.GetTransform().GetPosition().y, 2.0f) << "it fell";
    w.Step(240);
    EXPECT_NEAR(go.GetTransform().GetPosition().y, c.restY, 0.02f);
    if (c.rolls) continue;
    EXPECT_NEAR(go.GetTransform().GetPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(body.GetVelocity()), 0.0f, 0.01f);
    // The absolute value is needed because q and -q are the same rotation. As w is the cosine of
    // half the angle, 0.999 allows a turn of about 5 degrees in total.
    EXPECT_GT(std::abs(go.GetTransform().GetRotation().w), 0.999f) << "landed flat and stayed so";
    EXPECT_TRUE(body.IsSleeping());
  }
}

struct RollCase {
  const char* what;
  void (*build)(GameObject& go);
  float push;  // m/s along z, or 0 to drop it lying
};

// Round bodies lose speed to rolling friction and come to rest, as a box does to sliding friction.
TEST(RigidBodyRollTest, RoundBodiesRollToRestAndSleep) {
  // The capsules lie across z, so they roll along it on their round side. The dropped one gets no
  // push and must settle without gathering speed from the landing.
  const RollCase cases[] = {
      {"capsule lying along x, rolled along z",
       [](GameObject& go) {
         auto& c = go.AddComponent<CapsuleCollider>();
         c.SetRadius(0.25f);
         c.SetDirection(0);
       },
       2.0f},
      {"capsule lying along x, dropped",
       [](GameObject& go) {
         auto& c = go.AddComponent<CapsuleCollider>();
         c.SetRadius(0.25f);
         c.SetDirection(0);
       },
       0.0f},
      {"sphere, rolled", [](GameObject& go) { go.AddComponent<SphereCollider>().SetRadius(0.3f); }, 2.0f},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    AddGround(w.GetScene());
    GameObject& go = w.GetScene().CreateGameObject("round");
    // A pushed body starts just above its rest height of 0.25 or 0.3, so the push goes into
    // rolling rather than a fall; the others drop from 2 m.
    go.GetTransform().SetPosition({0.0f, c.push > 0.0f ? 0.32f : 2.0f, 0.0f});
    c.build(go);
    RigidBody& body = AddBody(go);
    body.SetVelocity({0.0f, 0.0f, c.push});
    w.Step(60);
    // Without friction a push of 2 m/s would carry it about 2 m in this second. More than 0.5
    // shows that friction does not stop it at once.
    const float rolled = go.GetTransform().GetPosition().z;
    if (c.push > 0.0f) {
      EXPECT_GT(rolled, 0.5f) << "it rolls a while";
    }
    w.Step(420);
    EXPECT_TRUE(body.IsSleeping());
    // Checked apart from sleep, since a round body could stop travelling and still spin in place.
    EXPECT_LT(glm::length(body.GetAngularVelocity()), 1e-3f);
    EXPECT_LT(go.GetTransform().GetPosition().z, 4.0f) << "and stops within a few metres";
    EXPECT_NEAR(go.GetTransform().GetPosition().x, 0.0f, 0.05f);
  }
}

TEST_F(RigidBodyTest, ARigidBodyAddedAtRunTimeTurnsAStaticPlankIntoAFallingOne) {
  AddGround(scene);
  GameObject& plank = AddBox(scene, "plank", {0.0f, 4.0f, 0.0f}, {3.0f, 0.2f, 0.6f});
  world.Step(30);
  // Compared exactly: with no body, the simulation has no reason to write this transform.
  EXPECT_EQ(plank.GetTransform().GetPosition().y, 4.0f) << "static until it has a body";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidBody, nullptr);

  RigidBody& body = plank.AddComponent<RigidBody>();
  // Half a second of fall is about 1.25 m, which takes the plank from 4 to below 3, still well
  // above the ground.
  world.Step(30);
  EXPECT_LT(plank.GetTransform().GetPosition().y, 3.0f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidBody, &body) << "the collider is now part of the body, not a static copy left behind";
  world.Step(180);
  // Half the plank's thickness of 0.2, so it lies flat.
  EXPECT_NEAR(plank.GetTransform().GetPosition().y, 0.1f, 0.02f);
}

// The body a collider belongs to is found again when the collider's object, or an object above it, changes parent.
TEST_F(RigidBodyTest, AColliderReparentedUnderABodyJoinsItAndLeavesItWhenTakenOut) {
  GameObject& crate = AddBox(scene, "crate", {3.0f, 4.0f, 0.0f});
  RigidBody& body = AddBody(crate);
  // Holds the crate in the air, as this scene has no ground and rays expect to find it at x = 3
  // throughout.
  body.SetIsKinematic(true);
  GameObject& holder = scene.CreateGameObject("holder");
  GameObject& lid = AddBox(scene, "lid", {0.0f, 4.0f, 0.0f});
  // Keeps the lid's world place, as do the later parent changes. The ray at x = 0 depends on it: a
  // lid carried along to the crate would no longer be under it.
  lid.GetTransform().SetParent(&holder.GetTransform());
  world.Step();
  // Casts straight down from the given point and returns the body of what it meets. Null means a
  // static collider was hit; a ray that meets nothing fails the expectation inside.
  const auto bodyUnder = [](glm::vec3 from) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit));
    return hit.rigidBody;
  };
  EXPECT_EQ(bodyUnder({0, 10, 0}), nullptr);

  // The lid itself is not touched here: only its parent moves, so the change has to be noticed
  // from further up the hierarchy.
  holder.GetTransform().SetParent(&crate.GetTransform());
  world.Step();
  EXPECT_EQ(bodyUnder({0, 10, 0}), &body) << "an object above it moved under the body";

  lid.GetTransform().SetParent(nullptr);
  world.Step();
  EXPECT_EQ(bodyUnder({0, 10, 0}), nullptr) << "taken out from under the body";
  EXPECT_EQ(bodyUnder({3, 10, 0}), &body);
}

TEST_F(RigidBodyTest, DisabledInactiveAndDestroyedThingsTakeNoPart) {
  GameObject& ground = AddGround(scene);
  GameObject& box = AddBox(scene, "box", {0.0f, 0.5f, 0.0f});
  RigidBody& body = AddBody(box);
  world.Step(30);
  EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.02f);

  ground.GetComponent<BoxCollider>()->SetEnabled(false);
  // Cast at x = z = 5, clear of the box, so that only the ground could answer it.
  EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0})) << "a disabled collider is gone at once for rays";
  world.Step(30);
  EXPECT_LT(box.GetTransform().GetPosition().y, -0.5f) << "and for bodies";

  ground.GetComponent<BoxCollider>()->SetEnabled(true);
  box.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  // The box has been falling for half a second. Clearing its speed lets it start at rest on the
  // ground again rather than strike it at about 5 m/s.
  body.SetVelocity(glm::vec3(0.0f));
  world.Step(30);
  EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.02f) << "enabled again, it holds the box";

  body.SetEnabled(false);
  // The box's top is at y = 1, 9 below the start, and the ground is 10 below. A length of 9.2
  // reaches the one and not the other, so a miss means the box is out.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.2f)) << "a disabled body takes its colliders along";
  const glm::vec3 held = box.GetTransform().GetPosition();
  world.Step(10);
  // Exact, since a disabled body must not be moved at all, even by one step of gravity.
  EXPECT_EQ(box.GetTransform().GetPosition(), held);
  body.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.2f));

  ground.SetActive(false);
  world.Step(30);
  EXPECT_LT(box.GetTransform().GetPosition().y, -0.5f) << "an inactive object's collider takes no part";

  scene.DestroyNow(box);
  world.Step();
  // The ground is still inactive, so the box was the last thing this ray could have met.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(RigidBodyTest, VelocityImpulseForceAndGravityAct) {
  GameObject& go = AddBox(scene, "box", {0.0f, 10.0f, 0.0f});
  RigidBody& body = AddBody(go, 2.0f);
  body.SetUseGravity(false);
  body.SetVelocity({1.0f, 0.0f, 0.0f});  // before it joins the simulation
  world.Step(60);
  // 1 m/s for 60 steps of 1/60 s is 1 m. The y check beside it shows that with gravity off nothing
  // pulls the body down.
  EXPECT_NEAR(go.GetTransform().GetPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(go.GetTransform().GetPosition().y, 10.0f, 1e-5f);

  body.AddImpulse({0.0f, 0.0f, 4.0f});  // N·s on 2 kg
  // Read before any step: an impulse changes the velocity at once, by 4 / 2 = 2 m/s, while a force
  // waits for the next step.
  EXPECT_NEAR(body.GetVelocity().z, 2.0f, 1e-4f);
  body.AddForce({0.0f, 120.0f, 0.0f});  // N on 2 kg for one step of 1/60 s: +1 m/s
  world.Step();
  EXPECT_NEAR(body.GetVelocity().y, 1.0f, 1e-4f);
  world.Step();
  EXPECT_NEAR(body.GetVelocity().y, 1.0f, 1e-4f) << "a force acts for one step only";

  body.SetUseGravity(true);
  Physics::SetGravity({0.0f, -2.0f, 0.0f});
  // Half a second at -2 m/s² takes away 1 m/s, exactly what the force gave, so y ends at zero.
  // Gravity does not depend on the mass of 2.
  world.Step(30);
  EXPECT_NEAR(body.GetVelocity().y, 0.0f, 1e-3f);

  body.SetIsKinematic(true);
  // Lets the switch to kinematic take hold before the push. The body was still moving along x and
  // z, so the equality below also shows that its old velocity no longer carries it.
  world.Step();
  body.AddImpulse({100.0f, 0.0f, 0.0f});
  const glm::vec3 at = go.GetTransform().GetPosition();
  world.Step(10);
  EXPECT_EQ(go.GetTransform().GetPosition(), at) << "a kinematic body stays where its transform is";

  EXPECT_THROW(body.SetMass(0.0f), std::invalid_argument);
  EXPECT_THROW(body.SetDrag(-1.0f), std::invalid_argument);
  EXPECT_EQ(body.GetMass(), 2.0f) << "a refused value changes nothing";
}

TEST_F(RigidBodyTest, CodeMovesReachTheSimulation) {
  GameObject& ground = AddGround(scene);
  GameObject& box = AddBox(scene, "box", {0.0f, 0.5f, 0.0f});
  RigidBody& body = AddBody(box);
  world.Step(240);
  // The next part needs a sleeping box: one still awake would follow the ground down without
  // having been woken.
  ASSERT_TRUE(body.IsSleeping());

  // The ground's top goes from 0 to -1, so the box must come to rest at -1 + 0.5.
  ground.GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
  world.Step(120);
  EXPECT_NEAR(box.GetTransform().GetPosition().y, -0.5f, 0.02f) << "a moved static wakes what rested on it";

  box.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
  world.Step();
  EXPECT_NEAR(box.GetTransform().GetPosition().x, 5.0f, 1e-4f) << "a dynamic body moved by code is placed there";
  // It falls on from the new place in the same step, so y is already below 3, while x, which
  // nothing pushes, stays at 5.
  EXPECT_LT(box.GetTransform().GetPosition().y, 3.0f);
}

TEST_F(RigidBodyTest, IgnoredLayerPairsPassThroughEachOther) {
  GameObject& ground = AddGround(scene);
  ground.SetLayer(9);
  GameObject& box = AddBox(scene, "box", {0.0f, 2.0f, 0.0f});
  box.SetLayer(8);
  AddBody(box);
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the order of the pair does not matter. Layers run from 0 to
  // 31, so 32 is refused.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_THROW(Physics::IgnoreLayerCollision(8, 32), std::out_of_range);
  world.Step(60);
  EXPECT_LT(box.GetTransform().GetPosition().y, 0.0f);
  // Cast away from the box, so it is the ground that answers although its pair with layer 8 is
  // ignored.
  EXPECT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0})) << "rays do not use the matrix";

  Physics::IgnoreLayerCollision(8, 9, false);
  // The box has dropped through by now, so it has to be lifted above the ground again before it
  // can land on it.
  box.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  world.Step(120);
  EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.02f);
}

// Animates when enabled, like the animator that will implement it.
class TestDriver : public Behaviour, public AnimationDriver {
  // Stands in for an animation by moving its object by a fixed step each frame. Bodies below it
  // are kinematic while IsDriving is true, and it turns false as soon as the component is
  // disabled, so SetEnabled is the switch between driven and free.
  SW_TYPE(TestDriver, Behaviour)
  bool IsDriving() const override { return IsActiveAndEnabled(); }
  void OnUpdate() override { GetTransform().TranslateWorld(step); }
  // World movement per frame, not per second. At zero the driver still drives, and so holds the
  // bodies below it in place.
  glm::vec3 step{0.0f};
};
SW_DEFINE_TYPE(TestDriver, "Test.TestDriver")

TEST_F(RigidBodyTest, BodiesUnderADrivingAnimationFollowItAndStartAtRestWhenItStops) {
  GameObject& enemy = scene.CreateGameObject("enemy");
  TestDriver& driver = enemy.AddComponent<TestDriver>();
  GameObject& bone = AddBox(scene, "bone", {0.0f, 3.0f, 0.0f}, glm::vec3(0.5f), &enemy.GetTransform());
  RigidBody& body = AddBody(bone);
  driver.step = {0.5f, 0.0f, 0.0f};  // 30 m/s
  world.Step(10);
  EXPECT_NEAR(bone.GetTransform().GetPosition().y, 3.0f, 1e-5f) << "kinematic: no gravity";
  // Ten frames of 0.5 m. The body's velocity is worked out from this movement, as the test never
  // sets one: 0.5 m in 1/60 s is 30 m/s.
  EXPECT_NEAR(bone.GetTransform().GetPosition().x, 5.0f, 1e-5f);
  EXPECT_NEAR(body.GetVelocity().x, 30.0f, 0.1f) << "and pushes with the animation's speed";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidBody, &body);

  // The 30 m/s must not carry over: after one free step the body has just the speed that gravity
  // gives in 1/60 s, about 0.16 m/s downwards.
  driver.SetEnabled(false);
  world.Step();
  EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-5f) << "let go at rest";
  EXPECT_NEAR(body.GetVelocity().y, -9.81f / 60.0f, 1e-3f) << "and falling";
  world.Step(30);
  EXPECT_LT(bone.GetTransform().GetPosition().y, 2.0f);

  driver.SetEnabled(true);
  // The driver moves along x only, so any change of y from here on would come from gravity or from
  // the fall before.
  const float y = bone.GetTransform().GetPosition().y;
  world.Step(10);
  EXPECT_NEAR(bone.GetTransform().GetPosition().y, y, 1e-5f) << "driven again, kinematic again";

  body.AddImpulse({0.0f, 0.0f, 10.0f});
  world.Step();
  EXPECT_NEAR(body.GetVelocity().z, 0.0f, 1e-5f) << "a push while driven does nothing";
  driver.SetEnabled(false);
  // The driver is already off but no step has run since, so the body may still be kinematic in the
  // simulation. The push must survive the change to dynamic, which otherwise starts the body at
  // rest; 10 N·s on 1 kg gives 10 m/s.
  body.AddImpulse({0.0f, 0.0f, 10.0f});  // in the same frame as the let-go, before the next phase
  world.Step();
  EXPECT_NEAR(body.GetVelocity().z, 10.0f, 1e-4f) << "a push right after the let-go is kept";
}

TEST_F(RigidBodyTest, AKinematicBodyJoinsAtRestWhereverItIs) {
  GameObject& platform = AddBox(scene, "platform", {3.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
  RigidBody& held = AddBody(platform);
  held.SetIsKinematic(true);
  // The platform's top is at 1.1 and the crate's underside at 1.6 - 0.5 = 1.1, so they touch from
  // the start and any false speed of the platform would throw the crate.
  GameObject& crate = AddBox(scene, "crate", {3.0f, 1.6f, 0.0f});
  RigidBody& body = AddBody(crate);
  world.Step();
  // A kinematic body's speed comes from how far it moved since the last step. Counted from the
  // origin, the first step would give over 3 m in 1/60 s, about 190 m/s.
  EXPECT_LT(glm::length(held.GetVelocity()), 1e-3f) << "it did not come from the origin";
  world.Step(30);
  EXPECT_LT(glm::length(body.GetVelocity()), 0.05f) << "and the crate on it stays put";
  EXPECT_NEAR(crate.GetTransform().GetPosition().y, 1.6f, 0.02f);
}

TEST_F(RigidBodyTest, ABodyLetGoOnTheGroundTipsOverFromItsFirstStep) {
  AddGround(scene);
  GameObject& enemy = scene.CreateGameObject("enemy");
  TestDriver& driver = enemy.AddComponent<TestDriver>();
  // A unit box held on one edge, leaning 30 degrees, its lowest edge on the ground.
  GameObject& bone = AddBox(scene, "bone", glm::vec3(0.0f), glm::vec3(1.0f), &enemy.GetTransform());
  bone.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  // Half the height of a unit square turned by 30 degrees: 0.5 * (0.866 + 0.5) = 0.683. With its
  // centre there, the lowest edge is at y = 0.
  const float reach = 0.5f * (std::cos(glm::radians(30.0f)) + std::sin(glm::radians(30.0f)));
  bone.GetTransform().SetPosition({0.0f, reach, 0.0f});
  RigidBody& body = AddBody(bone, 4.0f);
  // The driver's step is zero, so these steps keep the box leaning in place with its edge on the
  // ground, until it is let go.
  world.Step(5);
  driver.SetEnabled(false);
  world.Step();
  const glm::vec3 spin = body.GetAngularVelocity();
  ASSERT_TRUE(std::isfinite(spin.x) && std::isfinite(spin.y) && std::isfinite(spin.z));
  // Its centre is not above the edge it stands on, so the ground's push must turn it in this very
  // first step; with gravity alone it would fall without spin.
  EXPECT_GT(std::abs(spin.z), 0.01f) << "the ground turns it about its edge at once";
  world.Step(180);
  EXPECT_NEAR(bone.GetTransform().GetPosition().y, 0.5f, 0.02f) << "fallen onto a face";
}

TEST_F(RigidBodyTest, AColliderOnAChildSlidesWithItsBodyToRestAndSleep) {
  for (const bool onChild : {false, true}) {
    SCOPED_TRACE(onChild ? "collider on a turned child" : "collider on the body");
    TestWorld w;
    AddGround(w.GetScene());
    GameObject& crate = w.GetScene().CreateGameObject("crate");
    crate.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    crate.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    if (onChild) {
      // Offset and turned against its parent, so the shape's pose in the body is not the identity.
      // A pose worked out anew from world transforms could differ by rounding from step to step as
      // the crate slides and turns.
      GameObject& shell = AddBox(w.GetScene(), "shell", {0.3f, 0.0f, 0.0f}, glm::vec3(1.0f), &crate.GetTransform());
      shell.GetTransform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    } else {
      crate.AddComponent<BoxCollider>();
    }
    RigidBody& body = AddBody(crate);
    body.SetVelocity({3.0f, 0.0f, 1.0f});
    body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
    w.Step(240);
    EXPECT_TRUE(body.IsSleeping()) << "its shape is not rebuilt, nor its contacts dropped, as it moves";
    const glm::vec3 at = crate.GetTransform().GetPosition();
    w.Step(120);
    // Two more seconds with exact equality: a sleeping body must not drift even by rounding.
    EXPECT_EQ(crate.GetTransform().GetPosition(), at) << "no creep";
    EXPECT_NEAR(at.y, 0.5f, 0.01f);
  }
}

TEST_F(RigidBodyTest, ADynamicBodyStaysPutWhenWhatIsAboveItTurnsButFollowsAScale) {
  AddGround(scene);
  GameObject& root = scene.CreateGameObject("root");
  GameObject& box = AddBox(scene, "box", {3.0f, 0.5f, 0.0f}, glm::vec3(1.0f), &root.GetTransform());
  RigidBody& body = AddBody(box);
  world.Step(120);
  const glm::vec3 lying = box.GetTransform().GetPosition();
  for (int frame = 0; frame < 60; ++frame) {
    // The box is 3 m from the root, so following the turn would take it to x = -3. Its local
    // position has to change instead, to keep its world place.
    root.GetTransform().Rotate({0.0f, 3.0f, 0.0f});  // 180 degrees over a second
    world.Step();
  }
  EXPECT_LT(glm::distance(box.GetTransform().GetPosition(), lying), 0.01f) << "not swept round the root";
  world.Step(150);
  EXPECT_TRUE(body.IsSleeping());

  // Straight above a root at the origin that has only turned about y, so the world place is (0, 2,
  // 0) whatever angle the root has reached.
  box.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  world.Step();
  EXPECT_NEAR(box.GetTransform().GetPosition().x, 0.0f, 1e-4f) << "moving the body itself still places it";

  world.Step(120);
  const glm::vec3 before = box.GetTransform().GetPosition();
  // The root is set to the origin, so that the scale next to it doubles the box's height above y =
  // 0: the centre goes from 0.5 to 1. The box's half height doubles to 1 too, so it still just
  // touches the ground.
  root.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  root.GetTransform().SetLocalScale(glm::vec3(2.0f));
  world.Step();
  EXPECT_NEAR(box.GetTransform().GetPosition().y, 2.0f * before.y, 0.05f) << "a scale above it still reaches it";
}

TEST_F(RigidBodyTest, AKinematicBodyRidingOnADynamicOneNeitherPushesNorSinksIt) {
  AddGround(scene);
  GameObject& crate = AddBox(scene, "crate", {0.0f, 2.0f, 0.0f});
  AddBody(crate);
  GameObject& rig = scene.CreateGameObject("rig", &crate.GetTransform());
  // Its step stays zero, so the rig and bone move just as the crate carries them.
  rig.AddComponent<TestDriver>();
  // Animated, so kinematic, and overlapping the crate's own box.
  AddBody(AddBox(scene, "bone", {0.0f, -0.4f, 0.3f}, {0.3f, 0.3f, 0.6f}, &rig.GetTransform()));
  world.Step(180);
  // The bone reaches 0.55 below the crate's centre, 0.05 further than the crate's own box. Were it
  // to hold the crate up, the rest height would be 0.55, outside the tolerance.
  EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5f, 0.02f);
}

// Twelve boxes tumble onto the ground and each other; the outcome must not depend on the run.
std::vector<float> DropAPile() {
  TestWorld w;
  Scene& scene = w.GetScene();
  AddGround(scene);
  std::vector<Transform*> boxes;
  for (int i = 0; i < 12; ++i) {
    GameObject& go = AddBox(scene, "box" + std::to_string(i),
                            {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * (i % 2)},
                            {1.0f, 0.5f + 0.1f * static_cast<float>(i % 4), 0.8f});
    go.GetTransform().SetEulerAngles({7.0f * static_cast<float>(i), 13.0f * static_cast<float>(i), 0.0f});
    AddBody(go, 1.0f + 0.25f * static_cast<float>(i));
    boxes.push_back(&go.GetTransform());
  }
  w.Step(240);
  std::vector<float> state;
  for (Transform* t : boxes) {
    const glm::vec3 p = t->GetPosition();
    const glm::quat q = t->GetRotation();
    // Seven floats per box, 84 in all, in the order the boxes were made, so that two results can
    // be compared place by place.
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return state;
}

TEST(PhysicsDeterminismTest, TheSameDropGivesTheSameOutcomeBitForBit) {
  const std::vector<float> first = DropAPile();
  const std::vector<float> second = DropAPile();
  // Compares with ==, without a tolerance, since a small difference in one contact soon grows in a
  // pile. A NaN would fail too, as it is not equal to itself.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace sw::test
