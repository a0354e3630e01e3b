/*
 * Steps particle effects through a test world and checks the number, age, motion and look of their
 * particles. Most effects come from one helper that makes a still, one-shot burst, which a test
 * then adjusts and plays. Emission happens during world updates, not inside Play, so counts are
 * read after a step. Playing, stopping, clearing and asking whether an effect is alive reach its
 * child effects unless false is passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();

  // A one-shot effect that is still until played: a burst of `burst`, then nothing, particles living 0.5 s.
  ParticleSystem& AddBurst(GameObject& go, int burst) {
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    // A newly added system is already playing, so it has to be stopped here; clearing the
    // play-on-awake setting afterwards only concerns later awakenings.
    p.Stop(false);
    p.SetPlayOnAwake(false);
    p.SetLooping(false);
    p.SetDuration(0.25f);
    p.SetRateOverTime(0.0f);
    p.SetBurstCount(burst);
    // Longer than the duration of 0.25 s, so there is a stretch in which the system has stopped
    // emitting but its particles still live.
    p.SetStartLifetime(0.5f);
    return p;
  }
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAtTheFirstUpdateAndIsCappedByTheBuffer) {
  GameObject& go = scene.CreateGameObject("fx");
  ParticleSystem& p = AddBurst(go, 30);
  world.Step();
  EXPECT_EQ(p.GetParticleCount(), 0) << "not played";

  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  world.Step();
  EXPECT_EQ(p.GetParticleCount(), 30);

  ParticleSystem& small = AddBurst(scene.CreateGameObject("small"), 30);
  // The burst asks for 30 particles and the buffer has room for 12, so the count stops there.
  small.SetMaxParticles(12);
  small.Play();
  world.Step();
  EXPECT_EQ(small.GetParticleCount(), 12);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndDiesWithItsLastParticle) {
  ParticleSystem& p = AddBurst(scene.CreateGameObject("fx"), 5);
  p.Play();
  world.Step();
  // The step and this run carry the effect past its duration of 0.25 s, while its particles are
  // only about half way through their 0.5 s.
  world->RunFor(0.25);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_TRUE(p.IsAlive()) << "its particles still live";
  EXPECT_EQ(p.GetParticleCount(), 5);
  // Brings the particles to more than 0.55 s, beyond their lifetime.
  world->RunFor(0.3);
  EXPECT_EQ(p.GetParticleCount(), 0);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopingBurstsEachCycle) {
  ParticleSystem& p = scene.CreateGameObject("fx").AddComponent<ParticleSystem>();
  p.SetRateOverTime(60.0f);
  // Far longer than the run, so no particle dies and the count equals the number emitted.
  p.SetStartLifetime(100.0f);
  p.SetDuration(1.0f);
  p.SetBurstCount(10);
  ASSERT_TRUE(p.IsPlaying()) << "plays on awake";
  world->RunFor(1.0);
  // 10 at the start, 60 over the first second, 10 more as the second cycle opens.
  EXPECT_EQ(p.GetParticleCount(), 80);
}

TEST_F(ParticleSystemTest, ParticlesMoveFromTheEmitterUnderGravityAndSeededRunsRepeat) {
  // Builds a separate world for a seed and returns the final positions, so that nothing but the
  // seed can differ between runs.
  const auto run = [](uint32_t seed) {
    WorldOptions options;
    options.seed = seed;
    TestWorld w(options);
    GameObject& go = w.GetScene().CreateGameObject("fx");
    go.GetTransform().SetPosition({1, 2, 3});
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.SetBurstCount(20);
    p.SetRateOverTime(0.0f);
    p.SetGravityModifier(1.0f);
    p.SetStartSpeed(2.0f);
    p.SetSpreadAngle(30.0f);
    // The first step emits the burst at age zero and the other 30 age it by half a second.
    w.Step(31);
    std::vector<glm::vec3> positions;
    for (const Particle& particle : p.GetParticles()) {
      // Half a second of speed 2 along a cone about +z, with gravity pulling down.
      EXPECT_NEAR(particle.age, 0.5f, 1e-4f);
      // The cone's edge is 30 degrees off the axis and cos 30° is about 0.866. A particle that has
      // travelled 2 × 0.5 = 1 m is therefore at least 0.86 m along z.
      EXPECT_GT(particle.position.z - 3.0f, 2.0f * 0.5f * 0.86f - 1e-3f);
      // The steepest upward start is 2 × sin 30° = 1 m/s, from which half a second of gravity is
      // taken.
      EXPECT_LT(particle.velocity.y, 2.0f * 0.5f - ParticleSystem::kGravity * 0.5f + 0.1f);
      positions.push_back(particle.position);
    }
    return positions;
  };
  const std::vector<glm::vec3> a = run(7);
  ASSERT_EQ(a.size(), 20u);
  // The positions are compared exactly: one seed must repeat the run to the last bit, not merely
  // come close.
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

TEST_F(ParticleSystemTest, PlayStopClearAndAliveReachTheChildren) {
  GameObject& root = scene.CreateGameObject("aoe");
  GameObject& child = scene.CreateGameObject("sparks", &root.GetTransform());
  ParticleSystem& parent = AddBurst(root, 3);
  ParticleSystem& sparks = AddBurst(child, 4);
  // Both effects loop, so their emission ends through Stop and not because the duration has run
  // out.
  parent.SetLooping(true);
  sparks.SetLooping(true);

  parent.Play();
  EXPECT_TRUE(sparks.IsPlaying());
  world.Step();
  EXPECT_EQ(sparks.GetParticleCount(), 4);

  parent.Stop();
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_TRUE(parent.IsAlive()) << "particles outlive the emission";
  // Removes the parent's own particles only. The two checks below then differ solely in whether
  // the child's four are counted.
  parent.Clear(false);
  EXPECT_TRUE(parent.IsAlive()) << "the child's particles remain";
  EXPECT_FALSE(parent.IsAlive(false));
  parent.Clear();
  EXPECT_EQ(sparks.GetParticleCount(), 0);
  EXPECT_FALSE(parent.IsAlive());

  parent.Play(false);
  EXPECT_FALSE(sparks.IsPlaying()) << "without children the child is left alone";
}

TEST_F(ParticleSystemTest, DeactivationCutsTheEffectOff) {
  GameObject& canister = scene.CreateGameObject("canister");
  GameObject& fx = scene.CreateGameObject("aoe", &canister.GetTransform());
  ParticleSystem& p = AddBurst(fx, 5);
  p.Play();
  world.Step();
  // The effect sits on a child of the object switched off. The checks follow without a step, so
  // the particles have to go at once.
  canister.SetActive(false);
  EXPECT_FALSE(p.IsAlive());
  EXPECT_EQ(p.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SizeColourAndSpeedChangeOverALife) {
  ParticleSystem& p = AddBurst(scene.CreateGameObject("fx"), 10);
  // One second of life makes the age in seconds equal to the fraction of life spent, about a half
  // when the checks run.
  p.SetStartLifetime(1.0f);
  p.SetStartSize(0.5f);
  p.SetEndSizeFactor(3.0f);
  p.SetStartColor({1, 1, 0, 1});
  p.SetEndColor({1, 0, 0, 0});
  p.SetStartSpeed(4.0f);
  // Takes up to half off the start speed of 4 m/s, so the slowest particle starts at 2.
  p.SetRandomSpeed(0.5f);
  p.SetDrag(2.0f);
  p.Play();
  world.Step();
  world->RunFor(0.5);
  ASSERT_EQ(p.GetParticleCount(), 10);
  for (const Particle& particle : p.GetParticles()) {
    const float life = particle.age / particle.lifetime;
    // The factor runs in a straight line from 1 at birth to 3 at death: at half a life the size is
    // 0.5 × 2 = 1.
    EXPECT_NEAR(p.SizeOf(particle), 0.5f * (1.0f + 2.0f * life), 1e-4f);
    const Color c = p.ColorOf(particle);
    // Green and alpha both go from 1 to 0 between the two colours, so at a quarter of a life they
    // stand at 0.75.
    EXPECT_NEAR(c.g, 1.0f - life, 1e-4f);
    EXPECT_NEAR(c.a, 1.0f - life, 1e-4f);
    // Started between 2 and 4 m/s, and drag took e^-2·age off.
    const float speed = glm::length(particle.velocity);
    EXPECT_GE(speed, 2.0f * std::exp(-2.0f * particle.age) - 1e-3f);
    EXPECT_LE(speed, 4.0f * std::exp(-2.0f * particle.age) + 1e-3f);
  }
  EXPECT_THROW(p.SetRandomSpeed(1.5f), std::invalid_argument);
  EXPECT_THROW(p.SetDrag(-1.0f), std::invalid_argument);
}

TEST_F(ParticleSystemTest, BadValuesAreRefused) {
  ParticleSystem& p = scene.CreateGameObject("fx").AddComponent<ParticleSystem>();
  EXPECT_THROW(p.SetDuration(0.0f), std::invalid_argument);
  EXPECT_THROW(p.SetBurstCount(-1), std::invalid_argument);
  EXPECT_THROW(p.SetMaxParticles(ParticleSystem::kMaxParticlesLimit + 1), std::invalid_argument);
  // The refused duration of 0 has not replaced the default.
  EXPECT_FLOAT_EQ(p.GetDuration(), 5.0f);

  try {
    // A bad number in loaded data is reported with the path of its field.
    Template::FromJson(Json::parse(R"({"root": {"components": {"ParticleSystem": {"startLifetime": -1}}}})"), "fx.json",
                       Resources::Bound());
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetPath(), "$.root.components.ParticleSystem.startLifetime");
  }
}

}  // namespace
}  // namespace sw::test
