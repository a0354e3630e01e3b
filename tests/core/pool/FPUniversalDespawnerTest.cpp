/*
 * Drives a despawner component through whole pool round trips and counts simulated frames until
 * the object it sits on is back. Each test builds a template from JSON, gets its pool through the
 * manager, takes an object out and steps the world. The despawner then returns the object after a
 * delay, when its sound has stopped or when its particles are dead. Being back is read from the
 * object's own active flag, while the pool's cache shows that it arrived once and in the right
 * pool. The expected counts follow from 60 frames to a second.
 */
#include "core/pool/FPUniversalDespawner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Template.h"
#include "tests/core/pool/PoolFixture.h"

namespace Tovrek::Core::Runtime::Pool::test {
namespace {

// Must equal the targetPoolID written into the JSON in MakePool, since the despawner finds its
// pool by that number alone.
constexpr int kPoolId = 5;

class FPUniversalDespawnerTest : public PoolFixture {
 protected:
  // An inactive template with a despawner set up from `fields`, and the pool kPoolId for it.
  std::shared_ptr<FastPool> MakePool(const std::string& fields,
                                     PoolItemNotificationType type = PoolItemNotificationType::Interface) {
    const auto t = sw::test::ParseTemplate(R"({ "root": { "name": "Effect", "active": false, "components": {
        "Tovrek.Core.Runtime.Pool.FPUniversalDespawner": { "targetPoolID": 5, )" +
                                           fields + R"( } } } })");
    sw::GameObject& original = scene.Clone(*t);
    // Warm, with nothing preloaded and no capacity limit. As no clone exists yet, a test can still
    // add children to the pool's warm copy and have them appear in the first object taken out.
    std::shared_ptr<FastPool> pool = FastPoolManager::CreatePool(kPoolId, &original, true, 0, 0);
    pool->NotificationType = type;
    return pool;
  }
  // Frames until the object is back in the pool; -1 when it is not back after `limit` frames.
  int FramesUntilBack(const sw::GameObject& object, int limit) {
    // Steps before it looks, so the smallest answer is 1. The object must be active at the call,
    // or 1 comes back whatever the despawner does.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      if (!object.IsActiveSelf()) return frame;
    }
    return -1;
  }
};

TEST_F(FPUniversalDespawnerTest, ADelayedDespawnerGoesBackAfterItsDelayEachTimeItIsTakenOut) {
  MakeManager();
  const std::shared_ptr<FastPool> pool = MakePool(R"("despawnDelayed": true, "delay": 2)");
  sw::GameObject* object = pool->FastInstantiate();
  // A delay of 2 s at 60 frames a second is 120 frames. The limit of 200 leaves room for a late
  // return to show as a wrong number and not as -1.
  EXPECT_EQ(FramesUntilBack(*object, 200), 120);
  EXPECT_EQ(pool->GetCachedCount(), 1);
  // Longer than the delay itself, so a return that repeated would have come round again by now.
  world.Step(150);
  EXPECT_EQ(pool->GetCachedCount(), 1) << "back once";

  // The same object comes out a second time, so the delay has to start afresh from a component
  // that has already run once.
  ASSERT_EQ(pool->FastInstantiate(), object);
  EXPECT_EQ(FramesUntilBack(*object, 200), 120);
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(FPUniversalDespawnerTest, PutBackEarlierItsPendingReturnIsDropped) {
  MakeManager();
  for (const PoolItemNotificationType type :
       {PoolItemNotificationType::Interface, PoolItemNotificationType::SendMessage}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The second pass gets the pool already registered under this id, so only its notification
    // type changes and the object cached by the first pass comes out again.
    const std::shared_ptr<FastPool> pool = MakePool(R"("despawnDelayed": true, "delay": 2)", type);
    sw::GameObject* object = pool->FastInstantiate();
    world.Step(60);
    pool->FastDestroy(object);
    world.Step(30);
    ASSERT_EQ(pool->FastInstantiate(), object);
    // The object came out at frames 0 and 90 and is now at frame 180. The first return was due at
    // frame 120, so it would have shown by now. The second is due at 90 + 120 = 210, which leaves
    // the 30 frames expected below.
    world.Step(90);
    EXPECT_TRUE(object->IsActiveSelf()) << "the first return, due at 2 s, did not happen";
    EXPECT_EQ(FramesUntilBack(*object, 60), 30);
  }
}

TEST_F(FPUniversalDespawnerTest, AnUnregisteredTargetPoolIsMadeFromTheObjectItself) {
  MakeManager();
  const auto t = sw::test::ParseTemplate(R"({ "root": { "name": "Loose", "components": {
      "Tovrek.Core.Runtime.Pool.FPUniversalDespawner": { "targetPoolID": 42, "despawnDelayed": true, "delay": 0.5 } } } })");
  sw::GameObject& loose = scene.Clone(*t);
  // Started before its first frame; the wait ends half a second later.
  EXPECT_EQ(FramesUntilBack(loose, 60), 31);
  const std::shared_ptr<FastPool> pool = FastPoolManager::Instance()->FindPool(42);
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->GetCachedCount(), 1);
  // The cached object is the loose one itself and not a clone. The pool's template is a separate
  // inactive copy, so taking the object out later does not use up the template.
  EXPECT_EQ(pool->GetCache()[0], &loose);
  EXPECT_FALSE(loose.IsActiveSelf());
  EXPECT_EQ(pool->sourceTemplate->GetName(), "Loose_SceneSource");
  EXPECT_FALSE(pool->sourceTemplate->IsActiveSelf());
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(FPUniversalDespawnerTest, WithoutAManagerTheObjectStaysOutAndTheErrorNamesIt) {
  const auto t = sw::test::ParseTemplate(R"({ "root": { "name": "Stray", "components": {
      "Tovrek.Core.Runtime.Pool.FPUniversalDespawner": { "despawnDelayed": true, "delay": 0 } } } })");
  sw::GameObject& stray = scene.Clone(*t);
  // With a delay of 0 the return is due almost at once, so three frames are enough to reach it and
  // to show that the error is logged once and not every frame.
  world.Step(3);
  EXPECT_TRUE(stray.IsActiveSelf());
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error,
                                 "FastPoolManager is not present in the scene or being disabled! AutoDespawn will not "
                                 "working on GameObject Stray"),
            1);
}

TEST_F(FPUniversalDespawnerTest, ASoundThatHasStoppedSendsItBackAtTheNextSecondlyCheck) {
  MakeManager();
  const std::shared_ptr<FastPool> pool = MakePool(R"("despawnOnAudioSourceStop": true)");
  // Children go on the warm copy, because that is what the pool clones. Adding them to the
  // original template now would not reach the objects handed out.
  sw::GameObject& copy = *pool->sourceTemplate;
  sw::GameObject& speaker = scene.CreateGameObject("Speaker", &copy.GetTransform());
  sw::AudioSource& source = speaker.AddComponent<sw::AudioSource>();
  source.SetClip("thud");
  const double length = world->GetAudio().GetBank().Find("thud")->GetLength();
  // The count of 62 holds only for a clip shorter than one second. A longer one would still be
  // playing at the first check and go back at a later one.
  ASSERT_LT(length, 1.0);

  sw::GameObject* object = pool->FastInstantiate();
  // Played on awake; the first check, 1 s after the first frame, finds it stopped, and the return
  // waits one more frame.
  EXPECT_EQ(FramesUntilBack(*object, 200), 62);
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(FPUniversalDespawnerTest, DeadParticlesSendItBackAndAResetReplaysThemNextTime) {
  MakeManager();
  const std::shared_ptr<FastPool> pool = MakePool(R"("despawnOnParticlesDead": true, "resetParticleSystem": true)");
  sw::GameObject& copy = *pool->sourceTemplate;
  sw::ParticleSystem& fx = scene.CreateGameObject("Sparks", &copy.GetTransform()).AddComponent<sw::ParticleSystem>();
  fx.SetLooping(false);
  fx.SetDuration(1.2f);
  fx.SetStartLifetime(0.5f);
  // Keeps the first run under the test's control: the explicit Play below starts it, so the
  // playing seen on the second outing can come only from the reset.
  fx.SetPlayOnAwake(false);

  sw::GameObject* object = pool->FastInstantiate();
  sw::ParticleSystem& sparks = *object->GetComponentInChildren<sw::ParticleSystem>();
  sparks.Play();
  // Alive until 1.7 s: the check at 1 s sees it alive, the one at 2 s sends it back a frame later.
  EXPECT_EQ(FramesUntilBack(*object, 400), 122);
  EXPECT_EQ(sparks.GetParticleCount(), 0);

  ASSERT_EQ(pool->FastInstantiate(), object);
  EXPECT_TRUE(sparks.IsPlaying()) << "replayed as it comes out";
  world.Step(30);
  EXPECT_GT(sparks.GetParticleCount(), 0);
  pool->FastDestroy(object);
  EXPECT_EQ(sparks.GetParticleCount(), 0) << "cleared as it goes back";
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Pool::test
