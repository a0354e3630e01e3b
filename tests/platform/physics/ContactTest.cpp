/*
 * Drops bodies onto ground, platforms and triggers and checks which contact hooks run, how often
 * and with what data. ContactLog is a component that records the calls it gets; tests attach it to
 * one or both sides of a contact, step long enough for the fall and then read the records. Solid
 * contacts arrive in OnCollision and trigger overlaps in OnTriggerBegin, once per new contact. The
 * records hold bare pointers that do not keep objects alive, so they serve for comparing
 * identities.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Keeps what each contact hook was told, read while the hook runs.
class ContactLog : public Behaviour {
  SW_TYPE(ContactLog, Behaviour)

  struct Seen {
    Collider* collider;
    RigidBody* rigidBody;
    Transform* transform;
    GameObject* gameObject;
    Collider* thisCollider;
    // Held by value, so the points can still be read after the hook has returned.
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity;
  };

  void OnCollision(const Collision& c) override {
    collisions.push_back({&c.GetCollider(), c.GetRigidBody(), &c.GetTransform(), &c.GetGameObject(),
                          &c.GetThisCollider(), c.GetContacts(), c.GetRelativeVelocity()});
    // Called after the record is stored, so the landing is kept even when the callback destroys
    // the other object. The member is empty unless a test sets it, and calling an empty
    // std::function would throw.
    if (onCollision) onCollision(c);
  }
  void OnTriggerBegin(Collider& other) override { triggers.push_back(&other); }

  std::vector<Seen> collisions;
  std::vector<Collider*> triggers;
  std::function<void(const Collision&)> onCollision;
};
SW_DEFINE_TYPE(ContactLog, "Test.ContactLog")

class ContactTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();
};

TEST_F(ContactTest, ABeginIsToldOncePerNewContactToBothSides) {
  GameObject& ground = AddGround(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  // The body on one object, its collider on a child: both are told, each once.
  GameObject& crate = scene.CreateGameObject("crate");
  crate.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  RigidBody& body = AddBody(crate);
  ContactLog& crateLog = crate.AddComponent<ContactLog>();
  // Centred on the crate, the 1 m box has its underside at 2 - 0.5 = 1.5, which is the height of
  // the fall. It has no body of its own and moves with the crate's.
  GameObject& shell = AddBox(scene, "shell", glm::vec3(0.0f), glm::vec3(1.0f), &crate.GetTransform());
  ContactLog& shellLog = shell.AddComponent<ContactLog>();

  world.Step(180);
  ASSERT_EQ(groundLog.collisions.size(), 1u) << "resting on the ground is one contact, not one per frame";
  ASSERT_EQ(crateLog.collisions.size(), 1u);
  ASSERT_EQ(shellLog.collisions.size(), 1u);

  // Seen from the ground, the collider is the shell's, but the body, transform and object are the
  // crate's: these follow the body where there is one.
  const ContactLog::Seen& fromGround = groundLog.collisions[0];
  EXPECT_EQ(fromGround.collider, shell.GetComponent<BoxCollider>());
  EXPECT_EQ(fromGround.rigidBody, &body);
  EXPECT_EQ(fromGround.transform, &crate.GetTransform()) << "the other side's body";
  EXPECT_EQ(fromGround.gameObject, &crate);
  EXPECT_EQ(fromGround.thisCollider, ground.GetComponent<BoxCollider>());
  ASSERT_FALSE(fromGround.contacts.empty());
  for (const ContactPoint& p : fromGround.contacts) {
    EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f) << "from the other side toward this one";
    EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
  }

  const ContactLog::Seen& fromCrate = crateLog.collisions[0];
  EXPECT_EQ(fromCrate.collider, ground.GetComponent<BoxCollider>());
  // The ground has no body, so the transform is that of the collider's own object.
  EXPECT_EQ(fromCrate.rigidBody, nullptr);
  EXPECT_EQ(fromCrate.transform, &ground.GetTransform());
  EXPECT_EQ(fromCrate.thisCollider, shell.GetComponent<BoxCollider>());
  EXPECT_NEAR(fromCrate.contacts[0].normal.y, 1.0f, 1e-3f);
  // Fallen 1.5 m: about 5.4 m/s, the ground coming up at it.
  EXPECT_NEAR(fromCrate.relativeVelocity.y, 5.4f, 0.3f);
  EXPECT_NEAR(groundLog.collisions[0].relativeVelocity.y, -fromCrate.relativeVelocity.y, 1e-5f);

  // Lifts the box clear, with its underside at 1.0, so the resting contact ends and a second
  // landing can begin.
  crate.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
  world.Step(120);
  EXPECT_EQ(groundLog.collisions.size(), 2u) << "apart, then touching again: a new contact";
  EXPECT_EQ(shellLog.collisions.size(), 2u);
}

TEST_F(ContactTest, TriggersTellTheirBeginAndLetThingsThrough) {
  GameObject& ground = AddGround(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& zone = AddBox(scene, "zone", {0.0f, 2.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  // The zone spans y 1.5 to 2.5, between the ball and the ground, so the ball has to cross it. A
  // single record on each side shows that passing through is one begin.
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& ball = scene.CreateGameObject("ball");
  ball.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  AddBody(ball);
  ContactLog& ballLog = ball.AddComponent<ContactLog>();

  world.Step(180);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f) << "through the zone onto the ground";
  EXPECT_EQ(zoneLog.triggers, (std::vector<Collider*>{&sphere}));
  EXPECT_TRUE(zoneLog.collisions.empty());
  ASSERT_EQ(ballLog.triggers.size(), 1u);
  EXPECT_EQ(ballLog.triggers[0], zone.GetComponent<BoxCollider>());
  ASSERT_EQ(ballLog.collisions.size(), 1u) << "the ground only";
  EXPECT_EQ(ballLog.collisions[0].collider, ground.GetComponent<BoxCollider>());
  EXPECT_EQ(groundLog.collisions.size(), 1u);

  // A trigger on a moving body finds a static collider.
  GameObject& probe = scene.CreateGameObject("probe");
  // At x 5 the probe is clear of the zone, which ends at x 2, so the ground is what it meets on
  // the way down.
  probe.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
  probe.AddComponent<SphereCollider>().SetIsTrigger(true);
  AddBody(probe);
  ContactLog& probeLog = probe.AddComponent<ContactLog>();
  world.Step(120);
  EXPECT_LT(probe.GetTransform().GetPosition().y, -1.0f) << "a trigger has no response";
  EXPECT_EQ(probeLog.triggers, (std::vector<Collider*>{ground.GetComponent<BoxCollider>()}));
  EXPECT_EQ(groundLog.triggers, (std::vector<Collider*>{probe.GetComponent<SphereCollider>()}));
}

// Made a trigger long after it last moved, a platform lets the ball resting on it, asleep by then, fall through.
TEST_F(ContactTest, AColliderMadeATriggerLetsWhatRestsOnItThrough) {
  AddGround(scene);
  GameObject& platform = AddBox(scene, "platform", {0.0f, 2.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  GameObject& ball = scene.CreateGameObject("ball");
  ball.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
  ball.AddComponent<SphereCollider>();
  AddBody(ball);
  world.Step(180);
  // The platform's top is at 2 + 0.5 = 2.5, and the ball's radius adds 0.5.
  ASSERT_NEAR(ball.GetTransform().GetPosition().y, 3.0f, 0.02f) << "on the platform";
  // Nothing is moved here, so the change of the flag alone has to wake the ball and end the
  // contact that carries it.
  platform.GetComponent<BoxCollider>()->SetIsTrigger(true);
  world.Step(120);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f) << "through the platform onto the ground";
}

// An enemy's box: a body's trigger tells nothing of the bodies under that body, its own limbs, but still tells of
// any other.
TEST_F(ContactTest, ABodysTriggerIgnoresTheBodiesUnderIt) {
  AddGround(scene);
  GameObject& enemy = scene.CreateGameObject("enemy");
  enemy.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});  // clear of the ground
  BoxCollider& box = enemy.AddComponent<BoxCollider>();
  // With the enemy at y 0.1, the box covers 0.1 to 4.1. The limb starts inside it at 2.1 and the
  // ball starts above it at 6, so both overlap the box at some time, but just the limb sits under
  // the enemy's body.
  box.SetSize({2.0f, 4.0f, 2.0f});
  box.SetCenter({0.0f, 2.0f, 0.0f});
  box.SetIsTrigger(true);
  AddBody(enemy).SetIsKinematic(true);
  ContactLog& enemyLog = enemy.AddComponent<ContactLog>();
  GameObject& limb = scene.CreateGameObject("limb");
  limb.GetTransform().SetParent(&enemy.GetTransform(), false);
  limb.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  limb.AddComponent<SphereCollider>().SetRadius(0.3f);
  // A body of its own lets the limb fall by itself while its kinematic parent stays where it is.
  AddBody(limb);
  ContactLog& limbLog = limb.AddComponent<ContactLog>();
  GameObject& ball = scene.CreateGameObject("ball");
  ball.GetTransform().SetPosition({0.6f, 6.0f, 0.0f});
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  sphere.SetRadius(0.3f);
  AddBody(ball);

  world.Step(180);
  EXPECT_EQ(enemyLog.triggers, (std::vector<Collider*>{&sphere})) << "the ball, not its own limb";
  EXPECT_TRUE(limbLog.triggers.empty());
  EXPECT_LT(limb.GetTransform().GetPosition().y, 0.5f) << "the limb fell through the box onto the ground";
}

// Throws from its hook. The test adds it to the ground ahead of the ContactLog, so that log fills
// up only if later handlers still run after the throw.
class Thrower : public Behaviour {
  SW_TYPE(Thrower, Behaviour)
  void OnCollision(const Collision&) override { throw std::runtime_error("bad landing"); }
};
// The logged error that the test below counts contains this registered name, so the two have to
// change together.
SW_DEFINE_TYPE(Thrower, "Test.ContactThrower")

TEST_F(ContactTest, HandlersMayThrowOrDestroyAndTheRestGoOn) {
  GameObject& ground = AddGround(scene);
  ground.AddComponent<Thrower>();
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& a = AddBox(scene, "a", {-2.0f, 1.0f, 0.0f});
  AddBody(a);
  ContactLog& aLog = a.AddComponent<ContactLog>();
  GameObject& b = AddBox(scene, "b", {2.0f, 1.0f, 0.0f});
  AddBody(b);
  // A Ref turns false once its object has been destroyed, which a plain pointer could not tell.
  Ref<GameObject> bRef = &b;
  // The ground destroys b when b lands, and drops a's collider into a new, second one.
  groundLog.onCollision = [&](const Collision& c) {
    // The object goes away inside the hook, while the contact it belongs to is still being told.
    if (&c.GetGameObject() == &b) c.GetGameObject().GetScene()->DestroyNow(c.GetGameObject());
    // The enabled check makes the swap happen once. Without it the sphere's own landing would add
    // another sphere.
    if (&c.GetGameObject() == &a && a.GetComponent<BoxCollider>()->IsEnabled()) {
      a.GetComponent<BoxCollider>()->SetEnabled(false);
      a.AddComponent<SphereCollider>();
    }
  };

  world.Step(150);
  EXPECT_FALSE(bRef);
  EXPECT_NEAR(a.GetTransform().GetPosition().y, 0.5f, 0.02f) << "a rests on its new sphere";
  // Three landings: a's box, b, a's sphere. The throwing handler is logged each time and the next one still runs.
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Test.ContactThrower.OnCollision on \"ground\" threw: bad landing"),
            3);
  EXPECT_EQ(groundLog.collisions.size(), 3u);
  ASSERT_EQ(aLog.collisions.size(), 2u);
  // The new sphere has a radius of 0.5 and reaches as low as the 1 m box did, so the swap brings a
  // second contact with the ground, this time through the sphere.
  EXPECT_EQ(aLog.collisions[1].thisCollider, a.GetComponent<SphereCollider>());
}

}  // namespace
}  // namespace sw::test
