/*
 * Runs the humanoid enemy through the game's own scene to see its body switch from animation to
 * ragdoll. Spawn loads a stage, sets the scale and steps once; the tests then trigger running or
 * death and watch the pelvis and the joints. WorstJointGap is sampled after every step of a fall,
 * because a joint may stretch and close again before the end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "game/scaling/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

namespace {

using sw::test::StageBuilder;

// The shipped humanoid, standing on the ground of a test stage.
class EnemyBodyTest : public sw::test::GameScene {
 protected:
  Enemy& Spawn(glm::vec3 scale = glm::vec3(1.0f)) {
    Start();
    LoadLevel(StageBuilder().Object("enemy", "enemy", "Enemy", {0, 0, 6}).Build());
    Enemy& enemy = Get<Enemy>("enemy");
    enemy.GetTransform().SetLocalScale(scale);
    // One frame runs with the new scale before a test acts on the enemy.
    world->Step();
    return enemy;
  }
  // The farthest any joint's two anchor points are apart, in metres.
  static float WorstJointGap(Enemy& enemy) {
    float worst = 0.0f;
    // Both anchors are taken to world space, where a joint that holds has them at the same point.
    // Bodies without a joint or a connected body have nothing to compare and are skipped.
    for (const sw::Ref<sw::RigidBody>& body : enemy.GetRagdoll()->GetRig()) {
      const sw::CharacterJoint* joint = body->GetComponent<sw::CharacterJoint>();
      if (joint == nullptr || joint->GetConnectedBody() == nullptr) continue;
      const glm::vec3 own = body->GetTransform().TransformPoint(joint->GetAnchor());
      const glm::vec3 other = joint->GetConnectedBody()->GetTransform().TransformPoint(joint->GetConnectedAnchor());
      worst = std::max(worst, glm::distance(own, other));
    }
    return worst;
  }
  glm::vec3 Pelvis(Enemy& enemy) { return enemy.GetRagdoll()->GetPelvisTrans().GetPosition(); }
};

TEST_F(EnemyBodyTest, StandingItFollowsItsAnimationAndRunsOnTheTrigger) {
  Enemy& enemy = Spawn();
  ASSERT_GE(enemy.GetRagdoll()->GetRig().size(), 10u) << "about ten bodies";
  EXPECT_EQ(enemy.GetRagdoll()->GetRig()[0]->GetName(), "Pelvis");
  const float standing = Pelvis(enemy).y;
  // A second of free fall would take the pelvis metres down, so 0.05 m leaves room for little but
  // the animation's sway.
  world->Step(60);
  EXPECT_NEAR(Pelvis(enemy).y, standing, 0.05f) << "animated bodies do not fall";
  sw::Animator& animator = Get<sw::Animator>("Body");
  EXPECT_EQ(animator.GetCurrentState(), "Idle");
  enemy.ChaseAndBeatPlayer();
  world->Step();
  EXPECT_EQ(animator.GetCurrentState(), "Run");
  sw::Transform& leg = Get("Upper Leg L").GetTransform();
  const glm::quat before = leg.GetLocalRotation();
  world->Step(8);
  // A dot product of 0.9999 is a turn of about 1.6 degrees; the absolute value is needed because q
  // and -q are the same turn.
  EXPECT_LT(std::abs(glm::dot(before, leg.GetLocalRotation())), 0.9999f) << "the legs swing";
  EXPECT_TRUE(world->GetLog().Empty());
}

TEST_F(EnemyBodyTest, DeadItFallsInOnePieceAtAnySize) {
  // Most limits grow with the body: at size 2 the pelvis must end below 1.0 m and the gaps stay
  // under 0.16 m, at size 0.5 below 0.25 m and under 0.04 m.
  for (const float size : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(size);
    Enemy& enemy = Spawn(glm::vec3(size));
    enemy.Die();
    float worst = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
      world->Step();
      worst = std::max(worst, WorstJointGap(enemy));
    }
    EXPECT_LT(Pelvis(enemy).y, 0.5f * size) << "lying on the ground";
    EXPECT_GT(Pelvis(enemy).y, -0.05f) << "not through it";
    EXPECT_LT(worst, 0.08f * size) << "the joints hold";
  }
}

TEST_F(EnemyBodyTest, AForceRightAfterDeathThrowsThePelvisAndTheBodyFollows) {
  Enemy& enemy = Spawn();
  const glm::vec3 start = Pelvis(enemy);
  enemy.Die();
  // No step comes between death and push, so the force has to reach bodies that only just became
  // limp.
  enemy.AddForce({1, 0, 0});
  float worst = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    world->Step();
    worst = std::max(worst, WorstJointGap(enemy));
  }
  EXPECT_GT(Pelvis(enemy).x - start.x, 2.0f) << "thrown along +x";
  EXPECT_LT(worst, 0.15f) << "the limbs come along";
}

}  // namespace
