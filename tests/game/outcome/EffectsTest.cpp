/*
 * Calls the reactions of ActionController one by one, with no agents on the stage, and checks what
 * they do to enemies, planks, boxes and the player. A test builds a stage, marks some objects as
 * scaled, calls a reaction on the judge, and reads the results either at once or after stepping
 * the world. Several reactions depend on the order in which objects were added: the first living
 * enemy, the first box and the first canister decide.
 */
#include <gtest/gtest.h>

#include "game/outcome/ActionController.h"
#include "game/scaling/Enemy.h"
#include "game/scaling/WoodBox.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/GameScene.h"
#include "tests/game/StageBuilder.h"

namespace {

using sw::test::StageBuilder;

class EffectsTest : public sw::test::GameScene {
 protected:
  ActionController& Judge() { return Get<ActionController>("judge"); }
  // Does not step the world, so the tween has not run when it returns. The reactions below that
  // are called right afterwards go by the scale type, which is already set; a test that wants the
  // finished size has to step by itself.
  void Scale(const std::string& name, ScaleType type) { Get<ScalableObject>(name).SetScaleType(type); }
  bool HasBody(const std::string& name) { return Get(name).GetComponent<sw::RigidBody>() != nullptr; }
  // The pelvis is a scene object of its own, named after the enemy, and it is the part on which
  // the tests measure a push.
  float PelvisVelocityZ(const std::string& enemy) { return Get<sw::RigidBody>(enemy + " pelvis").GetVelocity().z; }
};

TEST_F(EffectsTest, EnemiesChaseAndThePlayerRunsTowardTheFirstOne) {
  // The enemies stand at x = 3 and x = -3 with equal z, so the sign of the player's x tells which
  // of them he runs toward.
  LoadLevel(StageBuilder().Enemy("e0", {3, 0, 9}).Enemy("e1", {-3, 0, 9}).Build());
  Judge().ChaseAndBeatPlayer();
  EXPECT_TRUE(Get<Enemy>("e0").IsChasePlayer());
  EXPECT_TRUE(Get<Enemy>("e1").IsChasePlayer());
  world->Step(30);
  EXPECT_GT(PlayerPosition().x, 0.3f) << "toward e0, the first listed";
  EXPECT_GT(PlayerPosition().z, 0.3f);

  Start();
  LoadLevel(StageBuilder().Enemy("dead", {3, 0, 9}).Enemy("alive", {-3, 0, 9}).Build());
  Enemy& dead = Get<Enemy>("dead");
  dead.Die();
  // The second call is deliberate: a dead enemy must not announce his death again.
  dead.Die();
  EXPECT_EQ(Count("enemy-die"), 1) << "one death, one event";
  // Taken after the death and compared exactly later, so that even a small movement of the root
  // would show.
  const glm::vec3 body = dead.GetTransform().GetPosition();
  Judge().ChaseAndBeatPlayer();
  world->Step(30);
  EXPECT_FALSE(dead.IsChasePlayer());
  EXPECT_EQ(dead.GetTransform().GetPosition(), body) << "the dead do not run";
  EXPECT_LT(PlayerPosition().x, -0.3f) << "toward the first living enemy";

  Start();
  LoadLevel(StageBuilder().Plank("plank", {0, 0, 4}).Build());
  // With no enemy there is no direction to run in; the position must stay exactly equal.
  const glm::vec3 before = PlayerPosition();
  Judge().ChaseAndBeatPlayer();
  world->Step(30);
  EXPECT_EQ(PlayerPosition(), before) << "no enemy: the player stays";
}

TEST_F(EffectsTest, OnlyScaledPlanksFallButEveryPlankBreaks) {
  LoadLevel(StageBuilder().Plank("grown", {-2, 0, 4}).Plank("untouched", {2, 0, 4}).Build());
  Scale("grown", ScaleType::UP);
  // Forty steps finish the tween before the planks are told to fall.
  world->Step(40);
  Judge().FallWood();
  EXPECT_TRUE(HasBody("grown"));
  EXPECT_FALSE(HasBody("untouched"));
  // The second call finds a plank that already has its body and must not add another, though it
  // still writes its log line, hence the count of 2.
  Judge().FallWood();
  EXPECT_EQ(Get("grown").GetComponents<sw::RigidBody>().size(), 1u) << "one body, whatever the calls";
  EXPECT_EQ(Logged("fall wood"), 2);

  Judge().BreakWood();
  // BreakWood does not look at the scaling. The broken planks stay in the scene with renderer and
  // collider switched off, which is why they can still be found by name here.
  for (const char* name : {"grown", "untouched"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Get<sw::MeshFracture>(name).IsDemolished());
    EXPECT_FALSE(Get<sw::MeshRenderer>(name).IsEnabled());
    EXPECT_FALSE(Get<sw::BoxCollider>(name).IsEnabled());
  }
}

TEST_F(EffectsTest, ABoxDroppedOnEnemiesWinsOnlyWhenGrownOverShrunkEnemies) {
  // Boxes and enemies are listed in the order in which they are added to the stage, and dropped
  // has one entry per box in that same order. The result and the drops are separate matters: a box
  // can fall and the call still return false.
  struct Case {
    const char* name;
    std::vector<ScaleType> boxes;    // NONE: never scaled
    std::vector<ScaleType> enemies;  // NONE: never scaled
    bool result;
    std::vector<bool> dropped;
  };
  // Two rows show how the boxes are gone through. With {NONE, UP} the first box is passed over and
  // the second falls, giving true. With {UP, DOWN} the first falls and settles the result, so the
  // second stays up although it was scaled.
  const Case cases[] = {
      {"the only box shrunk", {ScaleType::DOWN}, {ScaleType::DOWN}, false, {true}},
      {"grown, no enemy", {ScaleType::UP}, {}, true, {true}},
      {"grown, every enemy shrunk", {ScaleType::UP}, {ScaleType::DOWN, ScaleType::DOWN}, true, {true}},
      {"grown, one of two enemies shrunk", {ScaleType::UP}, {ScaleType::DOWN, ScaleType::NONE}, false, {true}},
      {"an unscaled box, then a grown one", {ScaleType::NONE, ScaleType::UP}, {}, true, {false, true}},
      {"the first grown box ends it", {ScaleType::UP, ScaleType::DOWN}, {}, true, {true, false}},
      {"no box scaled", {ScaleType::NONE}, {}, false, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    StageBuilder stage;
    // Box i and enemy i get the same x, -3 for the first and 0 for the second, so each box hangs 4
    // units above the enemy of its number.
    for (size_t i = 0; i < c.boxes.size(); ++i) stage.Box("box" + std::to_string(i), {-3.0f + 3.0f * i, 4, 8});
    for (size_t i = 0; i < c.enemies.size(); ++i) stage.Enemy("enemy" + std::to_string(i), {-3.0f + 3.0f * i, 0, 8});
    LoadLevel(stage.Build());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      // NONE stands for an object never touched, so SetScaleType is not called for it at all.
      if (c.boxes[i] != ScaleType::NONE) Scale("box" + std::to_string(i), c.boxes[i]);
    }
    for (size_t i = 0; i < c.enemies.size(); ++i) {
      if (c.enemies[i] != ScaleType::NONE) Scale("enemy" + std::to_string(i), c.enemies[i]);
    }
    EXPECT_EQ(Judge().FallWoodBoxToEnemy(), c.result);
    for (size_t i = 0; i < c.dropped.size(); ++i) {
      EXPECT_EQ(Get<WoodBox>("box" + std::to_string(i)).IsCheckFallDownEnemy(), c.dropped[i]) << "box " << i;
    }
  }
}

TEST_F(EffectsTest, TheBurstPushesAGrownBoxForwardOrBreaksItAndSendsTheEnemies) {
  LoadLevel(StageBuilder().Enemy("enemy", {0, 0, 12}).Build());
  // Without a box the call returns false and the enemy stays where he is, unlike the cases below,
  // where a box that is not grown sends him running.
  EXPECT_FALSE(Judge().BigGasExplode()) << "no box";
  EXPECT_FALSE(Get<Enemy>("enemy").IsChasePlayer());

  // A shrunk box and one never scaled must be treated alike.
  for (const ScaleType type : {ScaleType::DOWN, ScaleType::NONE}) {
    SCOPED_TRACE(ToString(type));
    Start();
    LoadLevel(StageBuilder().Box("box", {0, 0, 6}).Box("other", {3, 0, 6}).Enemy("enemy", {0, 0, 12}).Build());
    if (type != ScaleType::NONE) Scale("box", type);
    // The second box is grown to show that it cannot rescue the result: the first one decides.
    Scale("other", ScaleType::UP);
    EXPECT_FALSE(Judge().BigGasExplode());
    EXPECT_TRUE(Get<Enemy>("enemy").IsChasePlayer());
    EXPECT_FALSE(HasBody("other")) << "only the first box counts";
    // At 60 steps a second 0.2 s is 12 steps; the thirteenth makes sure the delay has passed.
    world->Step(13);
    EXPECT_EQ((*world)->GetScene().Find("box"), nullptr) << "removed 0.2 s later";
  }

  Start();
  LoadLevel(StageBuilder().Box("box", {0, 0, 6}).Enemy("enemy", {0, 0, 12}).Build());
  Scale("box", ScaleType::UP);
  EXPECT_TRUE(Judge().BigGasExplode());
  // Read before any step, so neither gravity nor a contact has changed the velocity and an exact
  // comparison holds.
  EXPECT_EQ(Get<sw::RigidBody>("box").GetVelocity(), glm::vec3(0, 0, 50));
  EXPECT_TRUE(Get<WoodBox>("box").IsAddForce());
  EXPECT_FALSE(Get<Enemy>("enemy").IsChasePlayer());
}

TEST_F(EffectsTest, TheGasKillsAndFlingsAwayFromTheFirstCanisterOrTheOrigin) {
  LoadLevel(StageBuilder().Enemy("near", {0, 0, 6}).Enemy("far", {0, 0, 9}).Build());
  Judge().DestroyEnemyByGas();
  EXPECT_EQ(Logged("(0.00, 0.00, 0.00)"), 1) << "no canister: from the origin";
  // The velocities are read after one step. The threshold of 100 lies far below the 300 to 400
  // that the push alone would give a free 1 kg body, which leaves room for what the rest of the
  // ragdoll takes up.
  world->Step();
  EXPECT_GT(PelvisVelocityZ("near"), 100.0f) << "1 kg pushed by 300 to 400 N·s along +z";
  EXPECT_GT(PelvisVelocityZ("far"), 100.0f);
  EXPECT_EQ(Count("enemy-die"), 2);

  Start();
  // The enemy "at" shares the first canister's position, so his direction away from it has no
  // length and he must not be flung. Were the second canister used, he would be pushed like the
  // others.
  LoadLevel(StageBuilder()
                .Gas("gas", {3, 0, 6})
                .Gas("second", {0, 0, 2})
                .Enemy("at", {3, 0, 6})
                .Enemy("behind", {3, 0, 9})
                .Build());
  Judge().DestroyEnemyByGas();
  EXPECT_EQ(Logged("(3.00, 0.00, 6.00)"), 1) << "the first canister";
  world->Step();
  EXPECT_NEAR(glm::length(Get<sw::RigidBody>("at pelvis").GetVelocity()), 0.0f, 0.5f) << "at the point: no push";
  EXPECT_GT(PelvisVelocityZ("behind"), 100.0f);
}

TEST_F(EffectsTest, TheBoxsForcedClearThrowsEachEnemyAwayFromTheBox) {
  LoadLevel(StageBuilder().Enemy("left", {-3, 0, 8}).Enemy("right", {3, 0, 8}).Build());
  // The point lies midway between the enemies, so they must fly apart: the left one toward
  // negative x, the right one toward positive x.
  Judge().ClearEnemyByWoodBoxForce({0, 0, 8});
  world->Step();
  EXPECT_LT(Get<sw::RigidBody>("left pelvis").GetVelocity().x, -100.0f);
  EXPECT_GT(Get<sw::RigidBody>("right pelvis").GetVelocity().x, 100.0f);
  EXPECT_TRUE(Get("left dead").IsActiveSelf()) << "dead face shown";
  EXPECT_FALSE(Get<sw::BoxCollider>("left").IsEnabled());
}

}  // namespace
