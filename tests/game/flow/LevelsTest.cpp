/*
 * Plays levels 1 to 5 through the game's own loader and checks that right and wrong answers end as
 * they should in the physics. A case begins with Play, which starts the scene afresh and walks the
 * player to the first stage; Scale then gives an answer and Seconds lets its consequences run. The
 * outcome is read from heights, pelvis positions, fractures and recorded events. The order of the
 * Scale calls is part of the answer: the same plank wins or loses level 1 depending on whether the
 * enemy is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scaling/Enemy.h"
#include "game/scaling/WoodBox.h"
#include "platform/fracture/MeshFracture.h"
#include "tests/game/GameScene.h"

namespace {

// The shipped levels, answered right and wrong: the physics must play what the stage's reaction says.
class LevelsTest : public sw::test::GameScene {
 protected:
  // May be called several times in one test. Start has to come first, as the log and event counts
  // begin again with it: Beaten wants exactly one beating, which a second lost case could not give
  // if counts carried over.
  void Play(int level) {
    Start();
    GameController::Instance()->SetLevel(level);
    GameController::Instance()->LoadLevel();
    world->Step(50);  // the walk onto the first stage
  }
  // As the laser scales it, played to the end of the tween and the reaction.
  void Scale(const std::string& id, ScaleType type) {
    Id<ScalableObject>(id).SetScaleType(type);
    world->Step(40);
  }
  // Sixty steps make a second, and a fraction of a step is cut off: 1.5 gives 90 steps.
  void Seconds(float s) { world->Step(static_cast<int>(s * 60.0f)); }
  float Height(const std::string& id) { return Id(id).GetTransform().GetPosition().y; }
  glm::vec3 Pelvis(const std::string& enemy) { return Id<Enemy>(enemy).GetRagdoll()->GetPelvisTrans().GetPosition(); }
  bool Broken(const std::string& id) { return Id<sw::MeshFracture>(id).IsDemolished(); }
  // False both while the stage is open and after a loss, so a case that expects a loss also checks
  // Beaten.
  bool Won() { return Find("stage-ended") != nullptr && Find("stage-ended")->fields["isWin"].get<bool>(); }
  bool Beaten() { return Logged("beated") == 1 && Count("death-cam") == 1; }
};

TEST_F(LevelsTest, TheGuardedGap) {
  Play(1);
  Scale("bridge0", ScaleType::DOWN);
  Seconds(3);
  EXPECT_LT(Height("bridge0"), -3.0f) << "the shrunk bridge falls into the chasm";
  EXPECT_LT(Pelvis("enemy0").y, -3.0f) << "and its enemy with it";
  // The plank is safe to grow now that the enemy has fallen; the next case makes the same move
  // with him still standing and loses.
  Scale("plank0", ScaleType::UP);
  Seconds(2);
  EXPECT_EQ(Count("next-stage"), 1);

  Play(1);
  Scale("plank0", ScaleType::UP);
  Seconds(4);
  EXPECT_TRUE(Beaten()) << "the plank grown while the enemy stands: he runs at the player";

  Play(1);
  Scale("enemy0", ScaleType::UP);
  Seconds(4);
  EXPECT_TRUE(Beaten()) << "the enemy is not to be touched";

  Play(1);
  Scale("bridge0", ScaleType::UP);
  Seconds(4);
  EXPECT_TRUE(Beaten()) << "a grown bridge lets the enemy come";
}

TEST_F(LevelsTest, CrateOnThePlank) {
  Play(2);
  Scale("box0", ScaleType::DOWN);
  Scale("plank0", ScaleType::UP);
  EXPECT_TRUE(Won());
  Seconds(1.5f);
  EXPECT_GT(PlayerPosition().z, 4.0f) << "slipping past the small crate";

  Play(2);
  Scale("plank0", ScaleType::DOWN);
  Seconds(3);
  EXPECT_LT(Height("plank0"), -3.0f);
  EXPECT_LT(Height("box0"), -3.0f) << "plank and crate fall";

  Play(2);
  Scale("box0", ScaleType::UP);
  // Checked before the long wait: the plank has to break within the 40 steps of Scale, and the
  // crate's fall follows from that.
  EXPECT_TRUE(Broken("plank0"));
  Seconds(3);
  EXPECT_LT(Height("box0"), -3.0f) << "the big crate falls through";
}

TEST_F(LevelsTest, DropTheCrate) {
  Play(3);
  Scale("enemy0", ScaleType::DOWN);
  Scale("enemy1", ScaleType::DOWN);
  Scale("box0", ScaleType::UP);
  Seconds(1.5f);
  EXPECT_TRUE(Won());
  EXPECT_TRUE(Id<Enemy>("enemy0").GetRagdoll()->IsEnabled()) << "crushed";
  EXPECT_TRUE(Id<Enemy>("enemy1").GetRagdoll()->IsEnabled());
  EXPECT_TRUE(Broken("box0"));

  Play(3);
  Scale("box0", ScaleType::DOWN);
  Seconds(5);
  EXPECT_FALSE(Won());
  EXPECT_TRUE(Beaten()) << "a small crate only angers them";
}

TEST_F(LevelsTest, GasLeak) {
  Play(4);
  // Both positions are taken before the blast, so the later distance can be compared with the one
  // the enemy started from.
  const glm::vec3 gas = Id("gas0").GetTransform().GetPosition();
  const glm::vec3 before = Pelvis("enemy2");
  Scale("gas0", ScaleType::UP);
  Seconds(1);
  EXPECT_TRUE(Won());
  EXPECT_GT(glm::distance(Pelvis("enemy2"), gas), glm::distance(before, gas) + 2.0f) << "blown away from the canister";
  Seconds(1);
  EXPECT_FALSE(Beaten());
  // The player walks on past the dead, whose roots keep turning to face the camera: the bodies stay where they fell.
  const std::string dead[] = {"enemy0", "enemy1", "enemy2"};
  // Recorded about 2.7 seconds after the scaling (40 + 60 + 60 steps), when the bodies should have
  // come to rest; six more seconds may move them by less than 0.3.
  std::vector<glm::vec3> fallen;
  for (const std::string& id : dead) fallen.push_back(Pelvis(id));
  Seconds(6);
  EXPECT_GT(Count("next-stage"), 0);
  for (size_t i = 0; i < fallen.size(); ++i) {
    SCOPED_TRACE(dead[i]);
    EXPECT_LT(glm::distance(Pelvis(dead[i]), fallen[i]), 0.3f);
    EXPECT_GT(Pelvis(dead[i]).y, 0.0f) << "on the ground, not through it";
  }

  Play(4);
  Scale("gas0", ScaleType::DOWN);
  Seconds(5);
  EXPECT_TRUE(Beaten());
}

TEST_F(LevelsTest, BlastTheCrate) {
  Play(5);
  const float z = Id("box0").GetTransform().GetPosition().z;
  Scale("box0", ScaleType::UP);
  Scale("gas0", ScaleType::UP);
  Seconds(0.5f);
  EXPECT_TRUE(Won());
  EXPECT_GT(Id("box0").GetTransform().GetPosition().z, z + 1.5f) << "pushed along +z into them";
  EXPECT_TRUE(Id<Enemy>("enemy0").GetRagdoll()->IsEnabled()) << "hit by the crate";
  EXPECT_TRUE(Id<Enemy>("enemy1").GetRagdoll()->IsEnabled());

  Play(5);
  Scale("gas0", ScaleType::UP);
  Seconds(5);
  // The crate is expected to be gone from the scene, so this uses a lookup that can answer null.
  EXPECT_EQ(GameEvents::Find((*world)->GetScene(), "box0"), nullptr) << "the small crate is broken";
  EXPECT_TRUE(Beaten());
}

}  // namespace
