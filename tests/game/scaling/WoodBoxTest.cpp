/*
 * Checks what a wooden box does to the things it meets: whether an enemy dies, is flung or starts
 * to chase, and whether the box breaks or counts as collided. Most tests build a small stage, arm
 * the box with FallDown or AddForce and hand the contact straight to OnCollision or
 * OnTriggerBegin, so physics need not bring the two together. The outcome is read from recorded
 * events and the box's state. The last test lets the whole chain run by itself, up to the end of
 * the stage.
 */
#include <gtest/gtest.h>

#include "game/scaling/Enemy.h"
#include "game/scaling/WoodBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

namespace {

using sw::test::StageBuilder;

class WoodBoxTest : public sw::test::GameScene {
 protected:
  // The pieces stand apart, so that the contact a test makes by hand is the one that counts. The
  // wall is a raw entry with a tag and a collider but no rigid body.
  void LoadBoxStage() {
    LoadLevel(StageBuilder()
                  .Box("box", {0, 3, 4})
                  .Enemy("enemy", {0, 0, 7})
                  .Plank("plank", {3, 0, 7})
                  .Add({{"id", "wall"},
                        {"name", "wall"},
                        {"tag", "Wall"},
                        {"position", {-3, 0, 7}},
                        {"components", {{"BoxCollider", sw::Json::object()}}}})
                  .Build());
  }
  WoodBox& TheBox() { return Get<WoodBox>("box"); }
  float PelvisSpeed() { return glm::length(Get<sw::RigidBody>("enemy pelvis").GetVelocity()); }
};

// One contact and its expected outcome: the first fields set up the box and the thing it meets,
// the last ones hold what must be seen two frames later.
struct ContactCase {
  const char* name;
  // NONE means that SetScaleType is not called at all.
  ScaleType box;
  // Arms the fall branch through FallDown and the push branch through AddForce; both may be set.
  bool fall, push;
  bool trigger;
  const char* other;  // enemy, plank, ground or wall
  // NONE leaves it unscaled. Another value needs a target with a ScalableObject, which the wall,
  // for one, does not have.
  ScaleType otherType;
  const char* otherTag;  // null: as the stage left it
  // What came of it.
  bool dies, flung, chases, broken, collided;
};

// Every row is one contact on a fresh stage.
const ContactCase kContacts[] = {
    // name                          box             fall   push   trig   other     its type        tag
    {"unarmed collision", ScaleType::UP, false, false, false, "enemy", ScaleType::NONE, nullptr, false, false, false,
     false, false},
    {"unarmed trigger", ScaleType::DOWN, false, false, true, "ground", ScaleType::NONE, nullptr, false, false, false,
     false, false},
    // Fall branch, collisions.
    {"grown on a scalable not shrunk", ScaleType::UP, true, false, false, "enemy", ScaleType::NONE, nullptr, true,
     false, false, false, true},
    {"grown on a grown plank", ScaleType::UP, true, false, false, "plank", ScaleType::UP, nullptr, true, false, false,
     false, true},
    {"grown on a shrunk scalable", ScaleType::UP, true, false, false, "enemy", ScaleType::DOWN, nullptr, false, false,
     false, false, false},
    {"grown on the ground", ScaleType::UP, true, false, false, "ground", ScaleType::NONE, nullptr, false, false, false,
     false, false},
    {"shrunk on the ground", ScaleType::DOWN, true, false, false, "ground", ScaleType::NONE, nullptr, false, false,
     true, false, true},
    {"unscaled on the ground", ScaleType::NONE, true, false, false, "ground", ScaleType::NONE, nullptr, false, false,
     true, false, true},
    {"shrunk on a wall", ScaleType::DOWN, true, false, false, "wall", ScaleType::NONE, nullptr, false, false, false,
     false, false},
    // Fall branch, triggers.
    {"grown into a shrunk enemy", ScaleType::UP, true, false, true, "enemy", ScaleType::DOWN, nullptr, true, false,
     false, true, false},
    {"grown into an enemy not shrunk", ScaleType::UP, true, false, true, "enemy", ScaleType::UP, nullptr, false, false,
     true, true, false},
    {"grown into a plain trigger", ScaleType::UP, true, false, true, "ground", ScaleType::NONE, nullptr, false, false,
     false, true, false},
    {"grown into a wall trigger", ScaleType::UP, true, false, true, "wall", ScaleType::NONE, nullptr, false, false,
     false, false, false},
    {"shrunk into a trigger", ScaleType::DOWN, true, false, true, "ground", ScaleType::NONE, nullptr, false, false,
     true, true, false},
    {"shrunk into a wall trigger", ScaleType::DOWN, true, false, true, "wall", ScaleType::NONE, nullptr, false, false,
     false, false, false},
    // Push branch.
    {"pushed into an aimable enemy", ScaleType::UP, false, true, false, "enemy", ScaleType::NONE, "ScalableObject",
     true, true, false, false, true},
    {"pushed into an untagged enemy", ScaleType::UP, false, true, false, "enemy", ScaleType::NONE, "Untagged", false,
     false, false, false, false},
    {"pushed into an aimable plank", ScaleType::UP, false, true, false, "plank", ScaleType::NONE, "ScalableObject",
     false, false, false, false, true},
    {"pushed into an enemy's trigger, any tag", ScaleType::UP, false, true, true, "enemy", ScaleType::NONE, "Untagged",
     true, true, false, false, false},
    {"pushed into a plank's trigger", ScaleType::UP, false, true, true, "plank", ScaleType::NONE, nullptr, false, false,
     false, false, false},
    // Both armed: the fall branch first, then the push branch on the same contact.
    {"falling and pushed into an aimable enemy", ScaleType::UP, true, true, false, "enemy", ScaleType::NONE,
     "ScalableObject", true, true, false, false, true},
};

TEST_F(WoodBoxTest, ContactsFollowTheBoxsOwnSizeAndWhatItMeets) {
  for (const ContactCase& c : kContacts) {
    SCOPED_TRACE(c.name);
    // A new world for the row, so Count starts from zero and a death or a break does not carry
    // over.
    Start();
    LoadBoxStage();
    WoodBox& box = TheBox();
    if (c.box != ScaleType::NONE) box.SetScaleType(c.box);
    sw::GameObject& other = Get(c.other);
    if (c.otherType != ScaleType::NONE) other.GetComponent<ScalableObject>()->SetScaleType(c.otherType);
    if (c.otherTag != nullptr) other.SetTag(c.otherTag);
    if (c.fall) box.FallDown();
    // A zero force arms the push branch without moving the box, so a fling can come only from the
    // contact.
    if (c.push) box.AddForce({0, 0, 0});
    sw::Collider& collider = *other.GetComponent<sw::Collider>();
    if (c.trigger) {
      box.OnTriggerBegin(collider);
    } else {
      // The collision is made by hand with empty and zero values, so the outcome rests on types,
      // tags and what was armed, not on how hard the box hits.
      box.OnCollision(sw::Collision(*box.GetComponent<sw::Collider>(), collider, collider.GetAttachedRigidBody(), {},
                                    glm::vec3(0.0f)));
    }
    world->Step(2);
    EXPECT_EQ(Count("enemy-die") > 0, c.dies);
    // Two frames of ordinary gravity add only about 0.3 m/s, so 20 clearly tells a throw from a
    // fall.
    EXPECT_EQ(PelvisSpeed() > 20.0f, c.flung) << "speed " << PelvisSpeed();
    EXPECT_EQ(Count("enemy-chase") > 0, c.chases);
    EXPECT_EQ(box.GetComponent<sw::MeshFracture>()->IsDemolished(), c.broken);
    EXPECT_EQ(box.IsCollided(), c.collided);
  }
}

TEST_F(WoodBoxTest, AfterAnOutcomeCollisionsAreIgnoredButTriggersStillCount) {
  LoadBoxStage();
  WoodBox& box = TheBox();
  box.SetScaleType(ScaleType::DOWN);
  box.FallDown();
  sw::Collider& self = *box.GetComponent<sw::Collider>();
  sw::Collider& wall = *Get("wall").GetComponent<sw::Collider>();
  sw::Collider& ground = *Get("ground").GetComponent<sw::Collider>();
  // The wall has no rigid body, hence the null. It gives a shrunk box no outcome, so the ground
  // below can still give one.
  box.OnCollision(sw::Collision(self, wall, nullptr, {}, glm::vec3(0.0f)));
  EXPECT_FALSE(box.IsCollided()) << "a contact with no outcome leaves it armed";
  box.OnCollision(sw::Collision(self, ground, nullptr, {}, glm::vec3(0.0f)));
  EXPECT_TRUE(box.IsCollided());
  ASSERT_EQ(Count("enemy-chase"), 1);
  box.OnCollision(sw::Collision(self, ground, nullptr, {}, glm::vec3(0.0f)));
  box.OnTriggerBegin(ground);
  box.OnTriggerBegin(ground);
  EXPECT_EQ(Count("enemy-chase"), 1) << "the enemy was chasing already; every trigger asked again";
  // In the table above no collision breaks the box, so the break shows that the triggers were
  // handled although it had collided already.
  EXPECT_TRUE(box.GetComponent<sw::MeshFracture>()->IsDemolished());
  EXPECT_FALSE(self.IsEnabled()) << "broken: the whole box's collider is off";
}

TEST_F(WoodBoxTest, RigidBodyPushAndRemoval) {
  LoadBoxStage();
  WoodBox& box = TheBox();
  // The vector is multiplied by 50 and applied as an impulse: length 1 on 1 kg gives 50 m/s.
  box.AddForce({0, 0, 1});
  EXPECT_NEAR(box.GetComponent<sw::RigidBody>()->GetVelocity().z, 50.0f, 1e-4f) << "1 kg, 50 N·s";
  // Both calls ask for a rigid body although the box has one by now; asking again is logged but
  // must not add a second.
  box.AddRigid();
  box.FallDown();
  EXPECT_EQ(box.GetGameObject().GetComponents<sw::RigidBody>().size(), 1u);
  EXPECT_EQ(Logged("add rigid"), 3);
  EXPECT_EQ(Logged("falldown"), 1);

  box.Break();
  // 0.2 s is 12 frames at 60 a second: 11 frames stop just short of it, and two more pass it.
  world->Step(11);
  EXPECT_NE((*world)->GetScene().Find("box"), nullptr) << "still there after 11 frames";
  world->Step(2);
  EXPECT_EQ((*world)->GetScene().Find("box"), nullptr) << "gone 0.2 s after";
}

TEST_F(WoodBoxTest, AGrownBoxDroppedOnShrunkEnemiesKillsThemAndBreaks) {
  LoadLevel(StageBuilder()
                .Box("box", {0, 2.5, 5})
                .Enemy("e0", {-0.3, 0, 5})
                .Enemy("e1", {0.3, 0, 5})
                .Agent("StageB.WoodBoxAction")
                .Build());
  // The enemies are shrunk first and given 40 frames, about 0.67 s, so that the box meets them
  // small. By the table, a grown box that enters an enemy not shrunk sets it chasing instead of
  // killing it.
  Get<Enemy>("e0").SetScaleType(ScaleType::DOWN);
  Get<Enemy>("e1").SetScaleType(ScaleType::DOWN);
  world->Step(40);
  Get<WoodBox>("box").SetScaleType(ScaleType::UP);
  world->Step(60 * 2);
  EXPECT_EQ(Count("enemy-die"), 2) << "one death each, however many contacts clear them";
  WoodBox& box = Get<WoodBox>("box");
  EXPECT_TRUE(box.GetComponent<sw::MeshFracture>()->IsDemolished());
  EXPECT_TRUE(Find("stage-ended")->fields["isWin"].get<bool>());
  EXPECT_EQ(box.GetComponent<sw::RigidBody>(), nullptr) << "the emptied box does not fall for ever";
  // A body in free fall would drop about 4.9 m in these 60 frames; with none left the height stays
  // exactly equal.
  const float y = box.GetTransform().GetPosition().y;
  world->Step(60);
  EXPECT_EQ(box.GetTransform().GetPosition().y, y);
}

}  // namespace
