/*
 * Exercises the object pool and the manager that registers pools by id. A pool turns its template
 * into an inactive warm copy if asked, fills a cache with inactive clones, hands out the last one
 * returned and clones anew when nothing is cached. Returned objects go back into the cache or,
 * when it is full, are destroyed at the end of the frame. The tests read this through cache
 * counts, recorded notification calls, object names and the log. Manager tests need a manager in
 * the scene first, while a pool built directly works without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Template.h"
#include "tests/core/pool/PoolFixture.h"

namespace Tovrek::Core::Runtime::Pool::test {

SW_DEFINE_TYPE(Item, "FastPoolTest.Item")

namespace {

using Calls = std::vector<std::string>;
// The GLM constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

class FastPoolTest : public PoolFixture {};

TEST_F(FastPoolTest, InitMakesTheWarmCopyAndCachesThePreloadedClones) {
  for (const bool parentOnCache : {false, true}) {
    SCOPED_TRACE(parentOnCache ? "parent on cache" : "no parent on cache");
    // A world for each case, so that the object count further down is exact and nothing from the
    // first case is left in it.
    sw::test::TestWorld caseWorld;
    sw::Scene& s = caseWorld.GetScene();
    sw::GameObject& manager = s.CreateGameObject("Pools");
    sw::GameObject& original = s.CreateGameObject("Bullet");
    FastPool pool;
    // Filled in field by field and then started with Init, the way a pool configured as data is
    // set up. The other tests mostly use the constructor, which does both.
    pool.sourceTemplate = &original;
    pool.PreloadCount = 3;
    pool.ParentOnCache = parentOnCache;
    ASSERT_TRUE(pool.Init(&manager.GetTransform()));

    EXPECT_TRUE(pool.IsValid());
    EXPECT_EQ(pool.GetID(), original.GetInstanceID()) << "the template's id, not its copy's";
    // Init has replaced the template field with the warm copy, so the original is reachable only
    // through the test's own reference from here on.
    const sw::Ref<sw::GameObject> copy = pool.sourceTemplate;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->GetName(), "Bullet_SceneSource");
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(copy->GetParent(), &manager);

    ASSERT_EQ(pool.GetCachedCount(), 3);
    EXPECT_EQ(pool.GetCachedInternal(), 3);
    for (const sw::Ref<sw::GameObject>& cached : pool.GetCache()) {
      ASSERT_TRUE(cached);
      EXPECT_NE(cached, copy);
      EXPECT_FALSE(cached->IsActiveSelf());
      // ParentOnCache decides only where the clones go. The warm copy sits under the manager in
      // both cases, as checked above.
      EXPECT_EQ(cached->GetParent(), parentOnCache ? &manager : nullptr);
    }
    EXPECT_EQ(s.GetObjectCount(), 6u) << "manager, template, copy and three clones";
    EXPECT_TRUE(caseWorld.GetLog().Empty());
  }
}

// A capacity of 0 means no limit. With capacity 2 the third object finds the cache full and is
// destroyed without an out call, so two returns give four calls; with no limit three returns give
// six.
TEST_F(FastPoolTest, AFullCacheDestroysWhatComesBackSilently) {
  struct Case {
    int capacity;
    int cached;
    Calls told;
  };
  const Case cases[] = {{2, 2, {"a.out", "b.out", "a.out", "b.out"}},
                        {0, 3, {"a.out", "b.out", "a.out", "b.out", "a.out", "b.out"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity));
    sw::GameObject& original = MakeTemplate();
    FastPool pool(&original, nullptr, false, 0, c.capacity);
    pool.NotificationType = PoolItemNotificationType::Interface;
    // Weak handles that turn null once their object is destroyed, which is how the test sees the
    // third one go.
    std::vector<sw::Ref<sw::GameObject>> out;
    for (int i = 0; i < 3; ++i) out.emplace_back(pool.FastInstantiate());
    // Drops the calls made while taking out, so that the next TakeCalls holds only what the
    // returns caused.
    TakeCalls();
    for (const sw::Ref<sw::GameObject>& object : out) pool.FastDestroy(object.Get());
    EXPECT_EQ(TakeCalls(), c.told);
    EXPECT_EQ(pool.GetCachedCount(), c.cached);
    // Destruction waits for the end of the frame, so the handles can be judged only after a step.
    world.Step();
    EXPECT_EQ(static_cast<bool>(out[2]), c.capacity == 0) << "the third is destroyed at the end of the frame";
    EXPECT_TRUE(out[0] && out[1]);
  }
}

// Cached objects that others destroyed leave room in the cache: the capacity counts only what the pool can hand out.
TEST_F(FastPoolTest, ACachedObjectDestroyedByOthersLeavesItsPlaceInTheCapacity) {
  sw::GameObject& original = MakeTemplate();
  FastPool pool(&original, nullptr, false, 0, 2);
  std::vector<sw::Ref<sw::GameObject>> out;
  // Nothing was preloaded, so these are three new clones and the cache is still empty.
  for (int i = 0; i < 3; ++i) out.emplace_back(pool.FastInstantiate());
  pool.FastDestroy(out[0].Get());
  pool.FastDestroy(out[1].Get());
  // Destroyed behind the pool's back while cached. The pool gets no call about it and has to
  // notice by itself that its entry is dead.
  scene.DestroyNow(*out[0]);
  EXPECT_EQ(pool.GetCachedCount(), 1) << "only what can be handed out";

  pool.FastDestroy(out[2].Get());
  world.Step();
  ASSERT_TRUE(out[2]) << "cached, not destroyed: the cache held one object";
  EXPECT_EQ(pool.GetCachedCount(), 2);
  EXPECT_FALSE(out[2]->IsActiveSelf());
  EXPECT_EQ(pool.GetCachedInternal(), 3) << "counts what went in";

  // Full now: the next one back is destroyed.
  const sw::Ref<sw::GameObject> extra = pool.FastInstantiate();
  // The last one returned comes out first, so this is the third object again and not the second.
  EXPECT_EQ(extra, out[2]);
  pool.FastDestroy(extra.Get());
  const sw::Ref<sw::GameObject> fourth = pool.FastInstantiate();
  const sw::Ref<sw::GameObject> fifth = pool.FastInstantiate();
  ASSERT_TRUE(fourth && fifth);
  // Fourth and fifth used up both cached objects, so this is a new clone. That makes three live
  // objects for two places, and the last one returned has to go.
  const sw::Ref<sw::GameObject> sixth = pool.FastInstantiate();
  pool.FastDestroy(fourth.Get());
  pool.FastDestroy(fifth.Get());
  pool.FastDestroy(sixth.Get());
  world.Step();
  EXPECT_FALSE(sixth);
  EXPECT_EQ(pool.GetCachedCount(), 2);
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(FastPoolTest, TakingOutHandsBackTheLastReturnedActiveAtThePlace) {
  sw::GameObject& original = MakeTemplate();
  sw::GameObject& holder = scene.CreateGameObject("Holder");
  holder.GetTransform().SetPosition({0, 10, 0});
  FastPool pool(&original, nullptr, true, 2, 0);
  // Noted before anything is taken out, since taking out removes the entry from the end of the
  // cache.
  const sw::Ref<sw::GameObject> second = pool.GetCache()[1];

  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  sw::GameObject* taken = pool.FastInstantiate({1, 2, 3}, turn, &holder.GetTransform());
  EXPECT_EQ(taken, second.Get()) << "last in, first out";
  EXPECT_TRUE(taken->IsActiveInHierarchy());
  EXPECT_EQ(taken->GetParent(), &holder);
  // The position given is local to the parent. With the holder at height 10, a local (1, 2, 3)
  // becomes (1, 12, 3) in the world.
  EXPECT_EQ(taken->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(taken->GetTransform().GetPosition(), glm::vec3(1, 12, 3));
  // For unit quaternions a dot product of 1 means the same rotation, which allows for rounding
  // where comparing the components would not.
  EXPECT_NEAR(glm::dot(taken->GetTransform().GetLocalRotation(), turn), 1.0f, 1e-6f);

  // Takes the other preloaded clone, so the next call finds the cache empty.
  pool.FastInstantiate();
  EXPECT_EQ(pool.GetCachedCount(), 0);
  const sw::Ref<sw::GameObject> fresh = pool.FastInstantiate({5, 0, 0}, kIdentity, &holder.GetTransform());
  ASSERT_TRUE(fresh) << "an empty cache makes a new clone";
  EXPECT_TRUE(fresh->IsActiveInHierarchy());
  EXPECT_EQ(fresh->GetParent(), &holder);
  EXPECT_EQ(fresh->GetTransform().GetLocalPosition(), glm::vec3(5, 0, 0)) << "local to the parent";
  EXPECT_EQ(fresh->GetName(), "Bullet_SceneSource");
  // Two preloaded clones went in and three objects were handed out, yet the counter still reads 2:
  // taking out does not lower it.
  EXPECT_EQ(pool.GetCachedInternal(), 2) << "counts what went in";
}

// The recorded words are from the outside world's view: "in" is told when an object leaves the
// pool to be used, "out" when it goes back. Each case lists the out calls first, although the in
// calls happen first.
TEST_F(FastPoolTest, ObjectsAreToldByTheNotificationType) {
  struct Case {
    PoolItemNotificationType type;
    Calls out;
    Calls in;
  };
  const Case cases[] = {
      {PoolItemNotificationType::None, {}, {}},
      {PoolItemNotificationType::Interface, {"a.out", "b.out"}, {"a.in", "b.in"}},
      {PoolItemNotificationType::SendMessage, {"a.out", "b.out"}, {"a.in", "b.in"}},
      {PoolItemNotificationType::BroadcastMessage, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    sw::GameObject& original = MakeTemplate();
    FastPool pool(&original, nullptr, true, 0, 0);
    // Set after the pool is built. This is early enough because nothing was preloaded and the type
    // is looked at when an object moves.
    pool.NotificationType = c.type;
    sw::GameObject* object = pool.FastInstantiate();
    EXPECT_EQ(TakeCalls(), c.in) << "a new clone is told too";
    pool.FastDestroy(object);
    EXPECT_EQ(TakeCalls(), c.out);
    EXPECT_FALSE(object->IsActiveSelf());
    // The second outing reuses the cached object, so the in calls are checked for both a new clone
    // and a reused one.
    EXPECT_EQ(pool.FastInstantiate(), object);
    EXPECT_EQ(TakeCalls(), c.in);
  }
}

TEST_F(FastPoolTest, ClearingDestroysTheCacheAtTheEndOfTheFrame) {
  sw::GameObject& original = MakeTemplate();
  FastPool pool(&original, nullptr, false, 3, 0);
  const sw::Ref<sw::GameObject> out = pool.FastInstantiate();
  // A copy of the list, because ClearCache empties the pool's own. One of the three clones is out,
  // so two entries are left to watch.
  const std::vector<sw::Ref<sw::GameObject>> cached = pool.GetCache();
  pool.ClearCache();
  EXPECT_EQ(pool.GetCachedCount(), 0);
  EXPECT_EQ(pool.GetCachedInternal(), 0);
  EXPECT_TRUE(cached[0]) << "until the end of the frame";
  world.Step();
  EXPECT_FALSE(cached[0] || cached[1]);
  EXPECT_TRUE(out) << "objects out of the pool stay";
}

TEST_F(FastPoolTest, MisuseIsLoggedAndChangesNothing) {
  // Built without a template, so Init has nothing to clone, logs the error and leaves the pool
  // invalid.
  FastPool empty;
  EXPECT_FALSE(empty.Init(nullptr));
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error, "Creating pool with null prefab!"), 1);

  sw::GameObject& original = MakeTemplate();
  FastPool pool(&original, nullptr, true, 1, 0);
  pool.FastDestroy(nullptr);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Warning, "Attempt to destroy a null object"), 1);
  // The null return was not stored: the count is still the one preloaded clone.
  EXPECT_EQ(pool.GetCachedCount(), 1);

  // With the template gone and nothing cached, there is nothing to hand out.
  pool.FastInstantiate();
  // In a warm pool this field is the warm copy, the object that new clones are made from.
  scene.DestroyNow(*pool.sourceTemplate);
  EXPECT_EQ(pool.FastInstantiate(), nullptr);
  EXPECT_TRUE(world.GetLog().Contains(sw::LogLevel::Error, "has no template left to clone"));
}

TEST_F(FastPoolTest, TheManagerRegistersItsPredefinedPoolsOnCreation) {
  // Four entries: a normal pool, one without a template, one that is not warmed, and one repeating
  // the first template and so its id. The second and the fourth are refused with an error each,
  // which leaves two pools in the order of the list.
  const auto level = sw::test::ParseTemplate(R"({ "root": { "children": [
      { "id": "bullet", "name": "Bullet", "active": false },
      { "id": "spark", "name": "Spark", "active": false },
      { "name": "Pools", "components": { "Tovrek.Core.Runtime.Pool.FastPoolManager": { "predefinedPools": [
          { "sourceTemplate": "#bullet", "PreloadCount": 2, "Capacity": 4, "NotificationType": "Interface" },
          { "sourceTemplate": null },
          { "sourceTemplate": "#spark", "WarmOnLoad": false },
          { "sourceTemplate": "#bullet", "PreloadCount": 9 } ] } } } ] } })");
  sw::GameObject& root = scene.Clone(*level);
  // No frame is stepped after the clone: the manager has registered its pools by the time Clone
  // returns.
  const sw::Ref<FastPoolManager> manager = FastPoolManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(&manager->GetGameObject(), root.GetChildren()[2]);
  EXPECT_TRUE(manager->predefinedPools.empty());

  const sw::GameObject& bullet = *root.GetChildren()[0];
  const sw::GameObject& spark = *root.GetChildren()[1];
  ASSERT_EQ(manager->GetPools().size(), 2u);
  // The references in the JSON point at the cloned children, so the ids are those of the objects
  // in the scene.
  EXPECT_EQ(manager->GetPools()[0].first, bullet.GetInstanceID());
  EXPECT_EQ(manager->GetPools()[1].first, spark.GetInstanceID());
  const FastPool& bullets = *manager->GetPools()[0].second;
  EXPECT_EQ(bullets.Capacity, 4);
  EXPECT_EQ(bullets.NotificationType, PoolItemNotificationType::Interface);
  EXPECT_EQ(bullets.GetCachedCount(), 2);
  EXPECT_EQ(bullets.sourceTemplate->GetParent(), &manager->GetGameObject());
  // Without warming there is no copy, and the pool clones straight from the object it was given.
  EXPECT_EQ(manager->GetPools()[1].second->sourceTemplate, &spark) << "not warmed";

  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error, "Creating pool with null prefab!"), 1);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error,
                                 "FastPoolManager has a several pools with the same ID. Please make sure that all "
                                 "your pools have unique IDs"),
            1);
  // The first pool has 2 clones and its warm copy, the refused one its warm copy and 9 clones, 13
  // in all. The template itself is named plain "Bullet" and is not counted.
  EXPECT_EQ(CountNamed("Bullet_SceneSource"), 2 + 1 + 1 + 9) << "the refused pool's clones stay in it";
}

TEST_F(FastPoolTest, ASecondManagerRegistersNothing) {
  FastPoolManager& first = MakeManager();
  sw::GameObject& original = MakeTemplate();
  sw::GameObject& holder = scene.CreateGameObject("Second");
  // Inactive while the component is added, so the second manager does not wake before its list is
  // filled. Activating the holder below is what starts it.
  holder.SetActive(false);
  FastPoolManager& second = holder.AddComponent<FastPoolManager>();
  FastPool predefined;
  predefined.sourceTemplate = &original;
  predefined.PreloadCount = 2;
  second.predefinedPools.push_back(std::move(predefined));
  holder.SetActive(true);

  EXPECT_EQ(FastPoolManager::Instance(), &first);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error,
                                 "You cannot have more than one instance of FastPoolManager in the scene!"),
            1);
  EXPECT_TRUE(second.GetPools().empty());
  // Not even a warm copy was made, so the second manager left its predefined pool uninitialised.
  EXPECT_EQ(CountNamed("Bullet_SceneSource"), 0);
}

TEST_F(FastPoolTest, CreateAndGetReturnTheRegisteredPoolOrMakeOne) {
  FastPoolManager& manager = MakeManager();
  sw::GameObject& bullet = MakeTemplate("Bullet");
  const std::shared_ptr<FastPool> got = FastPoolManager::GetPool(&bullet, false);
  ASSERT_TRUE(got) << "created although not asked to";
  EXPECT_TRUE(got->WarmOnLoad);
  // The overload for objects preloads 5 when no number is given; the one for components, used for
  // the spark below, preloads none.
  EXPECT_EQ(got->GetCachedCount(), 5);
  EXPECT_EQ(got->Capacity, 0);
  EXPECT_EQ(got->GetParentTransform(), &manager.GetTransform());
  // The template's id is already registered, so the preload and capacity of 1 passed here are
  // ignored.
  EXPECT_EQ(FastPoolManager::CreatePool(&bullet, false, 1, 1), got) << "the first settings stay";
  // A component stands for the object it is on, so both lead to the same id and the same pool.
  EXPECT_EQ(FastPoolManager::GetPool(bullet.GetComponent<Item>(), false), got);

  sw::GameObject& shell = MakeTemplate("Shell");
  const std::shared_ptr<FastPool> shells = FastPoolManager::GetPool(&shell, 2, false);
  EXPECT_EQ(shells->GetCachedCount(), 2);

  sw::GameObject& spark = MakeTemplate("Spark");
  const std::shared_ptr<FastPool> sparks = FastPoolManager::GetPool(spark.GetComponent<Item>(), false);
  EXPECT_EQ(sparks->GetCachedCount(), 0);
  EXPECT_EQ(sparks->GetID(), spark.GetInstanceID());

  // An explicit id makes a pool apart from the one under the template's own instance id, so one
  // template can serve several pools.
  const std::shared_ptr<FastPool> custom = FastPoolManager::GetPool(77, &spark, false);
  EXPECT_NE(custom, sparks);
  EXPECT_EQ(custom->GetID(), 77);
  // The template is needed only to make a pool. For a registered id it may be null, and no error
  // is logged, as the empty log at the end confirms.
  EXPECT_EQ(FastPoolManager::GetPool(77, nullptr, false), custom) << "looked up by id alone";
  EXPECT_EQ(FastPoolManager::CreatePool(77, &bullet, false, 3, 0), custom);

  sw::GameObject& smoke = MakeTemplate("Smoke");
  FastPoolManager::CreatPoolIfNotExisted(&smoke, false, 1, 0);
  const std::shared_ptr<FastPool> smokes = manager.FindPool(smoke.GetInstanceID());
  ASSERT_TRUE(smokes);
  EXPECT_TRUE(smokes->WarmOnLoad) << "warm on load whatever it is told";
  // The warm copy and the one preloaded clone share this name.
  EXPECT_EQ(CountNamed("Smoke_SceneSource"), 2);

  // A null component gives a null pool without a log line.
  EXPECT_EQ(FastPoolManager::CreatePoolC<Item>(nullptr, true, 0, 0), nullptr);
  EXPECT_EQ(FastPoolManager::CreatePoolC(shell.GetComponent<Item>(), true, 0, 0), shells);
  // Bullet, shell, spark, the one under 77 and smoke. The repeated calls added nothing.
  EXPECT_EQ(manager.GetPools().size(), 5u);
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(FastPoolTest, CreateAndGetWithoutATemplateOrManagerFail) {
  // Creating a pool goes through the manager, so its absence is an exception and not a null
  // result. This has to run before MakeManager.
  EXPECT_THROW(FastPoolManager::GetPool(&MakeTemplate(), false), sw::MissingReferenceError) << "no manager";

  MakeManager();
  EXPECT_EQ(FastPoolManager::CreatePool(nullptr, true, 0, 0), nullptr);
  EXPECT_EQ(FastPoolManager::CreatePool(3, nullptr, true, 0, 0), nullptr);
  EXPECT_EQ(FastPoolManager::GetPool(3, nullptr, false), nullptr);
  // Both CreatePool calls and the GetPool with an unregistered id count here, since that lookup
  // falls through to creation.
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error, "Creating pool with null object"), 3);
  EXPECT_EQ(FastPoolManager::GetPool(static_cast<sw::GameObject*>(nullptr), false), nullptr);
  EXPECT_EQ(FastPoolManager::GetPool(static_cast<sw::GameObject*>(nullptr), 2, false), nullptr);
  EXPECT_EQ(FastPoolManager::GetPool(static_cast<sw::Component*>(nullptr), false), nullptr);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error, "Trying to get pool for null object"), 3);
  FastPoolManager::CreatPoolIfNotExisted(nullptr, true, 0, 0);
  // Three errors of each kind make six, so the call just above added no line of its own.
  EXPECT_EQ(world.GetLog().Lines().size(), 6u);
  EXPECT_TRUE(FastPoolManager::Instance()->GetPools().empty());
}

TEST_F(FastPoolTest, DestroyPoolClearsItAtOnceAndUnregistersIt) {
  FastPoolManager& manager = MakeManager();
  sw::GameObject& original = MakeTemplate();
  // The shared pointer keeps the pool alive after the manager lets go of it, which is why its
  // count can still be read below.
  const std::shared_ptr<FastPool> pool = FastPoolManager::CreatePool(&original, true, 2, 0);
  const sw::Ref<sw::GameObject> out = pool->FastInstantiate();
  const sw::Ref<sw::GameObject> cached = pool->GetCache()[0];
  // The cache is emptied and the pool unregistered within the call, but the cached object itself
  // lasts until the end of the frame. The object that is out is not touched.
  manager.DestroyPool(*pool);
  EXPECT_EQ(manager.FindPool(original.GetInstanceID()), nullptr);
  EXPECT_EQ(pool->GetCachedCount(), 0);
  world.Step();
  EXPECT_FALSE(cached);
  EXPECT_TRUE(out);
}

TEST_F(FastPoolTest, TheSlowClearGoesOneObjectPerFramePoolAfterPool) {
  FastPoolManager& manager = MakeManager();
  const std::shared_ptr<FastPool> first = FastPoolManager::CreatePool(&MakeTemplate("First"), false, 3, 0);
  const std::shared_ptr<FastPool> second = FastPoolManager::CreatePool(&MakeTemplate("Second"), false, 3, 0);
  // Copied before the clear starts. Indices 0 to 2 are the first pool's clones and 3 to 5 the
  // second's, which is how the expected order is numbered.
  std::vector<sw::Ref<sw::GameObject>> all = first->GetCache();
  for (const auto& object : second->GetCache()) all.push_back(object);
  // Popped last-in first: each pool's cache from its end.
  const std::vector<size_t> expectedOrder = {2, 1, 0, 5, 4, 3};

  manager.StartRoutine(manager.CoDestroyPoolSlowly());
  for (size_t frame = 0; frame < expectedOrder.size(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    world.Step();
    for (size_t i = 0; i < all.size(); ++i) {
      // An object is gone when its index is among the first frame + 1 entries of the order. At
      // frame 3 that is 2, 1, 0 and 5, so 4 and 3 must still be there.
      const bool gone = std::find(expectedOrder.begin(), expectedOrder.begin() + static_cast<long>(frame) + 1, i) !=
                        expectedOrder.begin() + static_cast<long>(frame) + 1;
      EXPECT_EQ(static_cast<bool>(all[i]), !gone) << "object " << i;
    }
  }
  EXPECT_EQ(manager.GetPools().size(), 2u) << "both stay registered";
  EXPECT_EQ(first->GetCachedCount() + second->GetCachedCount(), 0);
  EXPECT_EQ(first->GetCachedInternal() + second->GetCachedInternal(), 0);
  // The routine ends along with the last object and needs no seventh frame.
  EXPECT_EQ(world->GetScene().GetRoutines().GetRunningCount(), 0u);
}

// The slow clear holds on to what it clears, not to the pool: a pool destroyed or moved meanwhile (here dropped by
// its last owner, or moved by a growing list of pools) leaves the clear to go on, one object at each frame end.
TEST_F(FastPoolTest, TheSlowClearOutlivesItsPoolAndFollowsItWhenItMoves) {
  struct Case {
    const char* what;
    void (*meanwhile)(std::shared_ptr<FastPool>& owned, std::vector<FastPool>& list);
    bool useList;
  };
  const Case cases[] = {
      {"the pool destroyed", [](std::shared_ptr<FastPool>& owned, std::vector<FastPool>&) { owned.reset(); }, false},
      {"the pool moved",
       [](std::shared_ptr<FastPool>&, std::vector<FastPool>& list) {
         // The vector may have reserved more than one place, so the loop appends until the
         // capacity changes. Only then has the storage been replaced and the pool moved to a new
         // address.
         const size_t room = list.capacity();
         while (list.capacity() == room) list.emplace_back();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sw::test::TestWorld caseWorld;
    sw::Scene& s = caseWorld.GetScene();
    // There is no manager here, so a plain behaviour runs the routine. It belongs to the scene and
    // not to the pool, and therefore lives on when the pool goes.
    sw::Behaviour& runner = s.CreateGameObject("Runner").AddComponent<Item>();
    sw::GameObject& original = s.CreateGameObject("Bullet");
    std::shared_ptr<FastPool> owned = std::make_shared<FastPool>(&original, nullptr, false, 3, 0);
    std::vector<FastPool> list;
    list.reserve(1);
    list.emplace_back(&original, nullptr, false, 3, 0);
    // Good only until the meanwhile step, which destroys or moves the pool behind it. After that
    // the test uses its list of handles and, for the moved pool, list.front().
    FastPool& pool = c.useList ? list.front() : *owned;
    const std::vector<sw::Ref<sw::GameObject>> cached = pool.GetCache();
    runner.StartRoutine(pool.CoClearCache());
    caseWorld.Step();
    // Handles to destroyed objects compare equal to null, so this counts how many of the three
    // have gone.
    EXPECT_EQ(std::count(cached.begin(), cached.end(), nullptr), 1);

    c.meanwhile(owned, list);
    caseWorld.Step();
    EXPECT_EQ(std::count(cached.begin(), cached.end(), nullptr), 2);
    caseWorld.Step(2);
    EXPECT_EQ(std::count(cached.begin(), cached.end(), nullptr), 3);
    EXPECT_EQ(s.GetRoutines().GetRunningCount(), 0u);
    if (c.useList) {
      // The clear reached the pool at its new address: both its cache and its counter end at zero.
      EXPECT_EQ(list.front().GetCachedCount(), 0);
      EXPECT_EQ(list.front().GetCachedInternal(), 0);
    }
    EXPECT_TRUE(caseWorld.GetLog().Empty());
  }
}

// A copy of a pool has a cache of its own; a pool moved from is left empty and usable.
TEST_F(FastPoolTest, ACopiedPoolHasItsOwnCacheAndAMovedOneIsLeftEmpty) {
  sw::GameObject& original = MakeTemplate();
  FastPool pool(&original, nullptr, false, 2, 0);
  FastPool copy = pool;
  EXPECT_EQ(copy.GetCachedCount(), 2);
  // Taking from the copy lowers only the copy's count; the original still lists both of its
  // objects.
  copy.FastInstantiate();
  EXPECT_EQ(copy.GetCachedCount(), 1);
  EXPECT_EQ(pool.GetCachedCount(), 2);

  FastPool moved = std::move(pool);
  EXPECT_EQ(moved.GetCachedCount(), 2);
  EXPECT_EQ(pool.GetCachedCount(), 0);  // NOLINT(bugprone-use-after-move): left empty on purpose
  EXPECT_TRUE(pool.GetCache().empty());
  // Clearing an already empty pool is allowed and does not take the template from it, as the new
  // clone on the next line shows.
  pool.ClearCache();
  const sw::Ref<sw::GameObject> fresh = pool.FastInstantiate();
  EXPECT_TRUE(fresh) << "clones from the template it kept";
  pool.FastDestroy(fresh.Get());
  EXPECT_EQ(pool.GetCachedCount(), 1);
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Pool::test
