/*
 * Keeps pools in a list of id and pool pairs that is searched from the front. On creation the
 * first manager moves its predefined pools into that list. The static operations then reach it
 * through Live, look for the id, and build and append a pool only when none is found. Pools are
 * shared pointers, so one that callers still hold outlives its removal from the list.
 */
#include "core/pool/FastPoolManager.h"

#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Tovrek::Core::Runtime::Pool {

SW_DEFINE_TYPE(FastPoolManager, "Tovrek.Core.Runtime.Pool.FastPoolManager")

void FastPoolManager::Describe(sw::TypeBuilder<FastPoolManager>& t) {
  t.Field("predefinedPools", &FastPoolManager::predefinedPools);
}

void FastPoolManager::OnCreate() {
  // A second manager stops here, with its predefined pools neither initialised nor registered.
  if (instance) {
    sw::Log::Error("You cannot have more than one instance of FastPoolManager in the scene!");
    return;
  }
  instance = this;
  curTransform = &GetTransform();
  pools.clear();
  for (FastPool& pool : predefinedPools) {
    // Init has to come before the duplicate check because it sets the ID. Of several pools with
    // one ID, the first in the list is registered.
    if (!pool.Init(curTransform.Get())) continue;
    if (FindPool(pool.GetID())) {
      sw::Log::Error(
          "FastPoolManager has a several pools with the same ID. Please make sure that all your pools have unique IDs");
      continue;
    }
    // Moving carries the preloaded cache along. The two arguments may be evaluated in either
    // order, which does no harm: a move leaves the integer ID readable.
    Register(pool.GetID(), std::make_shared<FastPool>(std::move(pool)));
  }
  predefinedPools.clear();
}

std::shared_ptr<FastPool> FastPoolManager::CreatePool(sw::GameObject* sourceTemplate, bool warmOnLoad, int preloadCount,
                                                      int capacity) {
  if (sourceTemplate == nullptr || !sourceTemplate->IsAlive()) {
    sw::Log::Error("Creating pool with null object");
    return nullptr;
  }
  FastPoolManager& manager = Live();
  // The key is the id of the object passed in, even when the pool then swaps its template for a
  // warm copy. Asking again with the original finds the pool; asking with the pool's
  // sourceTemplate would not.
  const int id = sourceTemplate->GetInstanceID();
  if (std::shared_ptr<FastPool> existing = manager.FindPool(id)) return existing;
  return manager.Register(
      id, std::make_shared<FastPool>(sourceTemplate, manager.curTransform.Get(), warmOnLoad, preloadCount, capacity));
}

std::shared_ptr<FastPool> FastPoolManager::CreatePool(int id, sw::GameObject* sourceTemplate, bool warmOnLoad,
                                                      int preloadCount, int capacity) {
  if (sourceTemplate == nullptr || !sourceTemplate->IsAlive()) {
    sw::Log::Error("Creating pool with null object");
    return nullptr;
  }
  FastPoolManager& manager = Live();
  // An existing pool is returned with its own settings: asking for 20 preloaded when it was made
  // with 5 changes nothing.
  if (std::shared_ptr<FastPool> existing = manager.FindPool(id)) return existing;
  return manager.Register(id, std::make_shared<FastPool>(id, sourceTemplate, manager.curTransform.Get(), warmOnLoad,
                                                         preloadCount, capacity));
}

// createIfNotExists has never had an effect: a missing pool is always created.
std::shared_ptr<FastPool> FastPoolManager::GetPool(sw::GameObject* sourceTemplate, bool) {
  if (sourceTemplate == nullptr || !sourceTemplate->IsAlive()) {
    sw::Log::Error("Trying to get pool for null object");
    return nullptr;
  }
  if (std::shared_ptr<FastPool> found = Live().FindPool(sourceTemplate->GetInstanceID())) return found;
  return CreatePool(sourceTemplate, true, 5, 0);
}

// The count is used only with all three arguments: GetPool(object, 10) would pick the bool
// overload and preload 5.
std::shared_ptr<FastPool> FastPoolManager::GetPool(sw::GameObject* sourceTemplate, int preloadCount, bool) {
  if (sourceTemplate == nullptr || !sourceTemplate->IsAlive()) {
    sw::Log::Error("Trying to get pool for null object");
    return nullptr;
  }
  if (std::shared_ptr<FastPool> found = Live().FindPool(sourceTemplate->GetInstanceID())) return found;
  return CreatePool(sourceTemplate, true, preloadCount, 0);
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(sw::Component* component, bool) {
  if (component == nullptr || !component->IsAlive()) {
    sw::Log::Error("Trying to get pool for null object");
    return nullptr;
  }
  sw::GameObject& object = component->GetGameObject();
  if (std::shared_ptr<FastPool> found = Live().FindPool(object.GetInstanceID())) return found;
  return CreatePool(&object, true, 0, 0);
}

std::shared_ptr<FastPool> FastPoolManager::GetPool(int id, sw::GameObject* sourceTemplate, bool) {
  // The lookup comes first, so a known id needs no template; a null one is reported by CreatePool
  // only when the pool is missing.
  if (std::shared_ptr<FastPool> found = Live().FindPool(id)) return found;
  return CreatePool(id, sourceTemplate, true, 0, 0);
}

// warmOnLoad is not passed on: the pool is made warm on load whatever it says.
void FastPoolManager::CreatPoolIfNotExisted(sw::GameObject* sourceTemplate, bool, int preloadCount, int capacity) {
  if (sourceTemplate == nullptr || !sourceTemplate->IsAlive()) return;
  if (Live().FindPool(sourceTemplate->GetInstanceID())) return;
  CreatePool(sourceTemplate, true, preloadCount, capacity);
}

void FastPoolManager::DestroyPool(FastPool& pool) {
  pool.ClearCache();
  // The id is copied out first because erasing the entry may destroy the pool itself. The caller's
  // reference must not be used afterwards unless something else owns the pool.
  const int id = pool.GetID();
  std::erase_if(pools, [id](const auto& entry) { return entry.first == id; });
}

sw::Routine FastPoolManager::CoDestroyPoolSlowly() {
  if (pools.empty()) co_return;
  // Copies: a pool taken out of the registry meanwhile lives until its clear has ended.
  const std::vector<std::pair<int, std::shared_ptr<FastPool>>> registered = pools;
  // Each clear ends before the next begins, so pools with 3 and 2 cached objects need five frame
  // ends. Pools registered after the start are not included.
  for (const auto& entry : registered) co_await entry.second->CoClearCache();
}

std::shared_ptr<FastPool> FastPoolManager::FindPool(int id) const {
  for (const auto& entry : pools) {
    if (entry.first == id) return entry.second;
  }
  return nullptr;
}

FastPoolManager& FastPoolManager::Live() {
  if (!instance) throw sw::MissingReferenceError("There is no live FastPoolManager in the scene");
  return *instance;
}

// Does not look for duplicates: callers run FindPool first, since a second entry with the same id
// would never be found.
std::shared_ptr<FastPool> FastPoolManager::Register(int id, std::shared_ptr<FastPool> pool) {
  pools.emplace_back(id, pool);
  return pool;
}

}  // namespace Tovrek::Core::Runtime::Pool
