/*
 * Builds small chains of bodies linked by CharacterJoint, steps the physics and measures whether
 * the joints hold, stop at their limits and come to rest. Gap() is the shared yardstick: the
 * distance between a joint's own anchor and its connected anchor, both taken to world space.
 * AddLeg() builds the two-bone leg that the scaling tests use. The table-driven tests make a world
 * for each case, so nothing carries over. The joint's connected anchor is worked out once the
 * world runs, so tests read it after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class CharacterJointTest : public ::testing::Test {
 protected:
  // Declared before scene, which is a reference obtained from it.
  TestWorld world;
  Scene& scene = world.GetScene();
};

// How far apart the two points a joint holds together are.
float Gap(const CharacterJoint& joint) {
  // The anchor is local to the joint's object, so that object's scale and rotation count too.
  // Without a connected body the connected anchor is already a point of the world and is used as
  // it stands.
  const glm::vec3 held = joint.GetTransform().TransformPoint(joint.GetAnchor());
  const RigidBody* other = joint.GetConnectedBody();
  const glm::vec3 to =
      other != nullptr ? other->GetTransform().TransformPoint(joint.GetConnectedAnchor()) : joint.GetConnectedAnchor();
  return glm::length(held - to);
}

// std::isfinite is false for NaN as well as for infinity, so one bad component is enough to fail.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A ragdoll's leg under one root: a thigh and, 1 m below it, a shin joined to it at the knee, halfway between.
struct Leg {
  Transform* root = nullptr;
  RigidBody* thigh = nullptr;
  RigidBody* shin = nullptr;
  CharacterJoint* knee = nullptr;
};

// Both bones sit under the root, so scaling the root enlarges them and also spreads them apart.
// The knee lies 0.5 above the shin's centre, which is -1 + 0.5 = -0.5 in the thigh's frame, the
// connected anchor that the tests expect.
Leg AddLeg(Scene& scene, glm::vec3 position) {
  Leg leg;
  leg.root = &scene.CreateGameObject("enemy").GetTransform();
  leg.root->SetPosition(position);
  leg.thigh = &AddBody(AddBox(scene, "thigh", glm::vec3(0.0f), {0.2f, 1.0f, 0.2f}, leg.root));
  GameObject& shin = AddBox(scene, "shin", {0.0f, -1.0f, 0.0f}, {0.2f, 1.0f, 0.2f}, leg.root);
  leg.shin = &AddBody(shin);
  leg.knee = &shin.AddComponent<CharacterJoint>();
  leg.knee->SetConnectedBody(leg.thigh);
  leg.knee->SetAnchor({0.0f, 0.5f, 0.0f});
  return leg;
}

TEST_F(CharacterJointTest, HoldsTwoBodiesAtItsAnchorsWhileTheySwing) {
  // A two-link pendulum: the upper link hangs from a point of the world, the lower one from the upper.
  GameObject& upper = AddBox(scene, "upper", {0.0f, 5.0f, 0.0f}, {0.2f, 1.0f, 0.2f});
  RigidBody& upperBody = AddBody(upper);
  CharacterJoint& top = upper.AddComponent<CharacterJoint>();
  top.SetAnchor({0.0f, 0.5f, 0.0f});
  GameObject& lower = AddBox(scene, "lower", {0.0f, 4.0f, 0.0f}, {0.2f, 1.0f, 0.2f});
  RigidBody& lowerBody = AddBody(lower);
  CharacterJoint& knee = lower.AddComponent<CharacterJoint>();
  knee.SetConnectedBody(&upperBody);
  knee.SetAnchor({0.0f, 0.5f, 0.0f});
  // Limits this wide leave the links free to swing, so the test is about the anchors holding and
  // not about the limits.
  for (CharacterJoint* j : {&top, &knee}) {
    j->SetSwing1Limit(150.0f);
    j->SetSwing2Limit(150.0f);
  }
  lowerBody.SetVelocity({4.0f, 0.0f, 0.0f});

  world.Step();
  EXPECT_NEAR(glm::length(top.GetConnectedAnchor() - glm::vec3(0.0f, 5.5f, 0.0f)), 0.0f, 1e-5f)
      << "configured where the anchor was: a point of the world";
  EXPECT_NEAR(glm::length(knee.GetConnectedAnchor() - glm::vec3(0.0f, -0.5f, 0.0f)), 0.0f, 1e-5f)
      << "in the upper body's frame";
  float swing = 0.0f;
  float worst = 0.0f;
  // Keeps the largest gap of the whole run, so a joint that comes apart for a moment and closes
  // again still fails.
  for (int frame = 0; frame < 120; ++frame) {
    world.Step();
    swing = std::max(swing, std::abs(lower.GetTransform().GetPosition().x));
    worst = std::max({worst, Gap(top), Gap(knee)});
  }
  EXPECT_GT(swing, 0.5f) << "they swung";
  EXPECT_LT(worst, 0.03f);
  EXPECT_LT(lower.GetTransform().GetPosition().y, 5.0f) << "hanging, not standing";

  // Each link scaled up in place: the anchors scale with them and pull them apart.
  for (GameObject* link : {&upper, &lower}) link->GetTransform().SetLocalScale(glm::vec3(2.0f));
  world.Step(90);
  worst = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    worst = std::max({worst, Gap(top), Gap(knee)});
  }
  EXPECT_LT(worst, 0.05f);
  // Each anchor is now 0.5 * 2 = 1 m from its link's centre, so two links in line have centres 2 m
  // apart. The tolerance leaves room for a bend of about 25 degrees between them.
  EXPECT_NEAR(glm::length(lower.GetTransform().GetPosition() - upper.GetTransform().GetPosition()), 2.0f, 0.05f);
}

struct GrowCase {
  const char* what;
  bool tweened;
  bool shapes;  // whether the bones have colliders, whose new sizes also reach the bodies
};

TEST_F(CharacterJointTest, AScaledRagdollStaysJoinedWhereItIs) {
  const GrowCase cases[] = {
      {"scale set", false, true},
      {"scale tween", true, true},
      {"scale tween, bones without colliders", true, false},
  };
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    const Leg leg = AddLeg(w.GetScene(), {0.0f, 4.0f, 0.0f});
    for (const RigidBody* bone : {leg.thigh, leg.shin}) bone->GetComponent<BoxCollider>()->SetEnabled(c.shapes);
    leg.knee->SetSwing1Limit(120.0f);
    leg.knee->SetSwing2Limit(120.0f);
    // Nothing ties the leg to the world. This push sets the shin turning about the knee, which the
    // angular velocity check at the end relies on.
    leg.shin->SetVelocity({3.0f, 0.0f, 1.0f});
    w.Step();
    ASSERT_NEAR(glm::length(leg.knee->GetConnectedAnchor() - glm::vec3(0.0f, -0.5f, 0.0f)), 0.0f, 1e-5f);

    if (c.tweened) {
      Tweens::ScaleTo(*leg.root, glm::vec3(2.0f), 0.5f);
    } else {
      leg.root->SetLocalScale(glm::vec3(2.0f));
    }
    float worst = 0.0f;
    // Doubling the leg in its rest pose puts the shin 2 m below the thigh and each anchor 1 m from
    // its bone's centre, so the two still meet at -1. The gap is also measured while the tween is
    // running, not just once the size has settled.
    for (int frame = 0; frame < 150; ++frame) {
      w.Step();
      worst = std::max(worst, Gap(*leg.knee));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(glm::length(leg.shin->GetAngularVelocity()), 0.5f) << "swinging about the knee, dynamic throughout";
    EXPECT_TRUE(w.GetLog().Empty());
  }
}

struct HangCase {
  const char* what;
  bool toWorld;
  glm::vec3 expected;  // the connected anchor the joint works out
};

// With the root at y 3, the shin starts at 3 - 1.5 = 1.5 and its anchor lies at 1.5 + 0.5 * 1.5 =
// 2.25, the answer when tied to the world. Seen from the thigh, the same point is 0.75 lower, and
// dividing by the scale of 1.5 gives -0.5.
TEST_F(CharacterJointTest, AnAutomaticConnectedAnchorUnderAScaledParentHoldsTheBodiesWhereTheyWere) {
  // The root's scale stretches the leg by 1.5 vertically: the shin hangs 1.5 m below the thigh, its knee 0.75 m up.
  const HangCase cases[] = {
      {"from the thigh", false, {0.0f, -0.5f, 0.0f}},
      {"from the world", true, {0.0f, 3.0f - 1.5f + 0.75f, 0.0f}},
  };
  for (const HangCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    const Leg leg = AddLeg(w.GetScene(), {0.0f, 3.0f, 0.0f});
    // Set before the first step, so the joint works out its connected anchor under the uneven
    // scale.
    leg.root->SetLocalScale({2.0f, 1.5f, 3.0f});
    // Neither gravity nor the joint moves a kinematic thigh, so a misplaced anchor shows up as a
    // shift of the shin.
    leg.thigh->SetIsKinematic(true);
    if (c.toWorld) leg.knee->SetConnectedBody(nullptr);
    const glm::vec3 start = leg.shin->GetTransform().GetPosition();
    w.Step(90);
    EXPECT_NEAR(glm::length(leg.knee->GetConnectedAnchor() - c.expected), 0.0f, 1e-5f);
    EXPECT_LT(glm::distance(leg.shin->GetTransform().GetPosition(), start), 1e-3f);
    EXPECT_LT(Gap(*leg.knee), 1e-3f);
  }
}

TEST_F(CharacterJointTest, AFlatConnectedBodyStillHoldsTheJoint) {
  const Leg leg = AddLeg(scene, {0.0f, 3.0f, 0.0f});
  // A scale of 0 has no inverse: plainly dividing by it to bring the anchor into the thigh's frame
  // would give infinity or NaN, and that would spread to the shin's position.
  leg.thigh->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
  leg.thigh->SetIsKinematic(true);
  const glm::vec3 start = leg.shin->GetTransform().GetPosition();
  world.Step(60);
  EXPECT_TRUE(Finite(leg.knee->GetConnectedAnchor()));
  EXPECT_LT(glm::distance(leg.shin->GetTransform().GetPosition(), start), 1e-3f);
}

struct LimitCase {
  const char* what;
  glm::vec3 spin;  // rad/s, world, kept up every frame
  float expected;  // degrees, about the positive axis of the spin, where the joint stops it
};

// The twist axis is y and the swing axis x, which leaves z as the third. Each case spins about one
// of them, so it runs into one limit at a time.
TEST_F(CharacterJointTest, TwistAndSwingStopAtTheirLimits) {
  const LimitCase cases[] = {
      {"twist up to the high limit", {0.0f, 3.0f, 0.0f}, 70.0f},
      {"twist down to the low limit", {0.0f, -3.0f, 0.0f}, -20.0f},
      {"swing 1, about the swing axis", {3.0f, 0.0f, 0.0f}, 30.0f},
      {"swing 2, about the third axis", {0.0f, 0.0f, 3.0f}, 50.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    GameObject& go = AddBox(w.GetScene(), "link", {0.0f, 2.0f, 0.0f}, {0.4f, 1.0f, 0.4f});
    RigidBody& body = AddBody(go);
    body.SetUseGravity(false);
    CharacterJoint& joint = go.AddComponent<CharacterJoint>();
    joint.SetAxis({0.0f, 1.0f, 0.0f});
    joint.SetSwingAxis({1.0f, 0.0f, 0.0f});
    joint.SetTwistLimits(-20.0f, 70.0f);
    joint.SetSwing1Limit(30.0f);
    joint.SetSwing2Limit(50.0f);
    for (int frame = 0; frame < 90; ++frame) {
      // Set again before every step because the stop takes the speed away. This keeps the link
      // pressed against its limit until the angle is measured.
      body.SetAngularVelocity(c.spin);
      w.Step();
    }
    const glm::quat q = go.GetTransform().GetRotation();
    // The absolute value makes both twist cases measure about +y, so the sign of the angle tells
    // the direction. It works because each spin has a single non-zero component.
    const glm::vec3 axis = glm::normalize(glm::abs(c.spin));
    // A quaternion holds the sine of half the angle along the axis and the cosine of half the
    // angle in w. For -20 degrees these are about -0.17 and 0.98, and twice their atan2 gives -20
    // again.
    const float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    EXPECT_NEAR(angle, c.expected, 5.0f);
  }
}

// Resting ragdolls fall asleep: their bones keep their ground contacts while they lie still, and a bone resting
// against a joint limit is held there.
TEST_F(CharacterJointTest, JointedBodiesAtRestFallAsleep) {
  {
    SCOPED_TRACE("a chain of three lying on the ground");
    TestWorld w;
    AddGround(w.GetScene());
    RigidBody* previous = nullptr;
    std::vector<RigidBody*> links;
    for (int i = 0; i < 3; ++i) {
      // The links are 0.5 long and 0.5 apart, so their ends meet before they are tilted. They
      // start above the ground, each 10 degrees steeper than the one before, and have to fall and
      // settle before they can sleep.
      GameObject& link = AddBox(w.GetScene(), "link" + std::to_string(i), {0.5f * static_cast<float>(i), 0.4f, 0.0f},
                                {0.5f, 0.2f, 0.2f});
      link.GetTransform().SetEulerAngles({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
      links.push_back(&AddBody(link, 3.0f));
      if (previous != nullptr) {
        CharacterJoint& joint = link.AddComponent<CharacterJoint>();
        joint.SetConnectedBody(previous);
        joint.SetAnchor({-0.25f, 0.0f, 0.0f});
        joint.SetAxis({0.0f, 0.0f, 1.0f});
      }
      previous = links.back();
    }
    w.Step(300);
    for (const RigidBody* link : links) EXPECT_TRUE(link->IsSleeping()) << link->GetName();
  }
  {
    SCOPED_TRACE("an arm hanging against its shoulder's and elbow's limits");
    TestWorld w;
    // The torso's right face is at -0.4 + 0.1 = -0.3, which is also where the upper arm's left end
    // and the shoulder's anchor lie. In the same way the elbow is at 0.6 - 0.3 = 0.3, the upper
    // arm's right end.
    GameObject& torso = AddBox(w.GetScene(), "torso", {-0.4f, 2.0f, 0.0f}, {0.2f, 0.6f, 0.3f});
    AddBody(torso).SetIsKinematic(true);
    GameObject& upper = AddBox(w.GetScene(), "upper", {0.0f, 2.0f, 0.0f}, {0.6f, 0.1f, 0.1f});
    AddBody(upper, 3.0f);
    CharacterJoint& shoulder = upper.AddComponent<CharacterJoint>();
    shoulder.SetConnectedBody(torso.GetComponent<RigidBody>());
    shoulder.SetAnchor({-0.3f, 0.0f, 0.0f});
    shoulder.SetAxis({0.0f, 0.0f, 1.0f});
    shoulder.SetTwistLimits(-30.0f, 30.0f);
    shoulder.SetSwing1Limit(20.0f);
    shoulder.SetSwing2Limit(20.0f);
    GameObject& lower = AddBox(w.GetScene(), "lower", {0.6f, 2.0f, 0.0f}, {0.6f, 0.1f, 0.1f});
    RigidBody& forearm = AddBody(lower, 2.0f);
    CharacterJoint& elbow = lower.AddComponent<CharacterJoint>();
    elbow.SetConnectedBody(upper.GetComponent<RigidBody>());
    elbow.SetAnchor({-0.3f, 0.0f, 0.0f});
    elbow.SetAxis({0.0f, 0.0f, 1.0f});  // bends in the vertical plane; gravity presses it to -45
    elbow.SetTwistLimits(-45.0f, 45.0f);
    elbow.SetSwing1Limit(8.0f);
    elbow.SetSwing2Limit(8.0f);
    w.Step(240);
    EXPECT_TRUE(forearm.IsSleeping());
    // Takes the forearm's rotation relative to the upper arm. Its rotation in the world would
    // include the shoulder's turn as well.
    const glm::quat q = glm::inverse(upper.GetTransform().GetRotation()) * lower.GetTransform().GetRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.z, q.w)), -45.0f, 3.0f) << "held at the limit";
  }
}

TEST_F(CharacterJointTest, ABodylessJointIsReportedAndBadLimitsRefused) {
  GameObject& go = AddBox(scene, "loose", glm::vec3(0.0f));
  CharacterJoint& joint = go.AddComponent<CharacterJoint>();
  // Three frames but one error expected below: the missing body is reported once and not again in
  // each frame.
  world.Step(3);
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "CharacterJoint on \"loose\" needs a RigidBody on its own object"),
            1);
  // The joint picks up a body that is added later and ties it to the world where it stands.
  // Staying at y 0 instead of falling is the proof.
  AddBody(go);
  world.Step(10);
  EXPECT_NEAR(Gap(joint), 0.0f, 1e-3f) << "once it has a body, it holds it";
  EXPECT_NEAR(go.GetTransform().GetPosition().y, 0.0f, 1e-3f);

  EXPECT_THROW(joint.SetTwistLimits(30.0f, 10.0f), std::invalid_argument);
  EXPECT_THROW(joint.SetSwing1Limit(-1.0f), std::invalid_argument);
  EXPECT_THROW(joint.SetAxis(glm::vec3(0.0f)), std::invalid_argument);
  // The refused call left the old value in place: the limit still reads -20 and not 30.
  EXPECT_EQ(joint.GetLowTwistLimit(), -20.0f);
}

}  // namespace
}  // namespace sw::test
