/*
 * Plays enemies and a gas canister in built stages and checks their rules by the events and log
 * lines they leave as well as by their state. The chase is started through the judge, speeds are
 * compared with the configured one, and death is checked for the pose it restores. Events are
 * counted to show what happens once and what repeats. Times are given in frames of 1/60 s, so 30
 * steps are half a second.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/outcome/ActionController.h"
#include "game/scaling/Enemy.h"
#include "game/scaling/Gas.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

namespace {

using sw::test::StageBuilder;

class EnemyTest : public sw::test::GameScene {
 protected:
  ActionController& Judge() { return Get<ActionController>("judge"); }
  // Read from the running game's config, so the checks follow a change of tuning; it needs a
  // GameManager in the scene.
  float Speed() const { return GameManager::Instance()->config->enemySpeed; }
};

TEST_F(EnemyTest, EnemiesReachingThePlayerBeatHimOnceAndStopHimEachTime) {
  // The enemies start about 5.1 m and 6.1 m away, so they arrive one after the other and the
  // second finds the player already beaten.
  LoadLevel(StageBuilder().Enemy("e0", {1, 0, 5}).Enemy("e1", {-1, 0, 6}).Build());
  Judge().ChaseAndBeatPlayer();
  world->Step(60 * 5);
  EXPECT_TRUE(Get<Enemy>("e0").IsBeated());
  EXPECT_TRUE(Get<Enemy>("e1").IsBeated());
  EXPECT_EQ(Logged("beated"), 1);
  EXPECT_EQ(Count("death-cam"), 1);
  EXPECT_EQ(Count("player-beaten"), 2) << "the second enemy stops him again";
  EXPECT_TRUE(GameController::Instance()->GetPlayer()->IsBeated());
  EXPECT_FALSE(Get<Enemy>("e0").IsChasePlayer());

  // Beaten enemies stand still and ignore the player.
  const glm::vec3 at = Get("e0").GetTransform().GetPosition();
  world->Step(30);
  // Exact equality: not even a small drift is allowed over half a second.
  EXPECT_EQ(Get("e0").GetTransform().GetPosition(), at);
}

TEST_F(EnemyTest, AGrownEnemyRunsAtTwiceTheConfiguredSpeedAndAlwaysFacesTheCamera) {
  LoadLevel(StageBuilder().Enemy("enemy", {0, 0, 12}).Build());
  Enemy& enemy = Get<Enemy>("enemy");
  EXPECT_EQ(enemy.GetBaseSpeed(), Speed());
  Judge().ChaseAndBeatPlayer();
  // One frame passes before the start position is read, so the measured stretch is all running.
  world->Step();
  float z = enemy.GetTransform().GetPosition().z;
  world->Step(30);
  // Half a second at the configured speed, along -z. After growing, the same 30 frames must cover
  // twice that, which is Speed() * 0.5 * 2 = Speed().
  EXPECT_NEAR(z - enemy.GetTransform().GetPosition().z, Speed() * 0.5f, 0.02f);

  enemy.SetScaleType(ScaleType::UP);  // while chasing
  EXPECT_EQ(enemy.GetBaseSpeed(), 2.0f * Speed());
  world->Step();
  z = enemy.GetTransform().GetPosition().z;
  world->Step(30);
  EXPECT_NEAR(z - enemy.GetTransform().GetPosition().z, Speed(), 0.02f) << "the step ignores the enemy's scale";
  const glm::vec3 forward = enemy.GetTransform().GetForward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "upright";
  EXPECT_LT(forward.z, -0.99f) << "facing the camera";

  enemy.ChaseAndBeatPlayer();
  EXPECT_EQ(Count("enemy-chase"), 1) << "a second call does nothing";
}

TEST_F(EnemyTest, DeathRestoresTheCapturedPoseOnceAndHandsTheBodyToPhysics) {
  LoadLevel(StageBuilder().Enemy("enemy", {0, 0, 6}).Build());
  Enemy& enemy = Get<Enemy>("enemy");
  sw::Transform& pelvis = Get("enemy pelvis").GetTransform();
  EXPECT_FALSE(enemy.GetRagdoll()->IsEnabled());
  // An animation frame away from the rest pose.
  pelvis.SetLocalPosition({0.2f, 1.3f, 0.1f});
  // No step follows, so the pose set by hand is what Die finds, and what it must replace with the
  // captured one, (0, 1, 0) unturned.
  pelvis.SetLocalEulerAngles({30, 0, 0});
  enemy.Die();
  EXPECT_EQ(pelvis.GetLocalPosition(), glm::vec3(0, 1, 0));
  EXPECT_NEAR(glm::dot(pelvis.GetLocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
  EXPECT_FALSE(Get<sw::Animator>("enemy body").IsEnabled());
  EXPECT_FALSE(Get<sw::BoxCollider>("enemy").IsEnabled());
  world->Step(60);
  EXPECT_LT(pelvis.GetPosition().y, 0.5f) << "limp: it fell to the ground";

  // Kept in local space like the captured pose: a second restore would bring the pelvis back to
  // (0, 1, 0) and show at once.
  const glm::vec3 lying = pelvis.GetLocalPosition();
  enemy.Die();
  EXPECT_EQ(pelvis.GetLocalPosition(), lying) << "already a ragdoll: the pose is not restored again";
}

TEST_F(EnemyTest, TheCanisterBurstsAfterEitherScalingAndIsGone0p3sLater) {
  for (const ScaleType type : {ScaleType::UP, ScaleType::DOWN}) {
    SCOPED_TRACE(ToString(type));
    Start();
    // The canister refers to the burst by id and the burst is an object of its own, which is why
    // it can outlive the canister.
    LoadLevel(StageBuilder()
                  .Object("gas", "gas", "Gas", {0, 0, 4}, {{"fx_Aoe", "#burst"}})
                  .Add({{"id", "burst"}, {"name", "burst"}, {"template", "gas_burst"}, {"position", {0, 0, 4}}})
                  .Agent("StageH.GasAction")
                  .Build());
    sw::GameObject& gas = Get("gas");
    sw::ParticleSystem& burst = Get<sw::ParticleSystem>("burst");
    world->Step(30);
    EXPECT_EQ(Count("gas-burst"), 0) << "not scaled, never bursts";
    gas.GetComponent<Gas>()->SetScaleType(type);
    // The burst must come within 37 frames, about 0.62 s, of the scaling. The canister must still
    // be there then and be gone 18 frames, or 0.3 s, later.
    world->Step(37);
    // Fatal, because the time comparison below dereferences the event found.
    ASSERT_EQ(Count("gas-burst"), 1);
    EXPECT_EQ(Find("scale-end")->fields["type"], ToString(type));
    // The small margin lets both events carry the same time, as they do when they fall in one
    // frame.
    EXPECT_LT(Find("stage-ended")->t, Find("gas-burst")->t + 1e-9) << "the reaction comes first";
    if (type == ScaleType::UP) {
      EXPECT_EQ(Logged("(0.00, 0.00, 4.00)"), 1) << "the agent saw the canister in place";
    }
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_TRUE(gas.IsActiveSelf());
    world->Step(18);
    EXPECT_FALSE(gas.IsActiveSelf());
    EXPECT_TRUE(burst.IsAlive()) << "the burst lies beside the canister and plays on";
  }
}

}  // namespace
