/*
 * Recycles game objects through a last-in, first-out stack of refs. Init settles the ID, can swap
 * the template for an inactive copy, and fills the stack by sending fresh clones through
 * FastDestroy. After that FastInstantiate pops or clones, and FastDestroy pushes or, at capacity,
 * destroys. The stack sits in a shared Cache that a running slow clear also holds, so takes and
 * returns between its frames act on the same list.
 */
#include "core/pool/FastPool.h"

#include <algorithm>
#include <string>

#include "core/pool/IFastPoolItem.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"

namespace Tovrek::Core::Runtime::Pool {

SW_DEFINE_STRUCT(FastPool, "Tovrek.Core.Runtime.Pool.FastPool")

void FastPool::Describe(sw::TypeBuilder<FastPool>& t) {
  t.Field("sourceTemplate", &FastPool::sourceTemplate);
  t.Field("Capacity", &FastPool::Capacity);
  t.Field("PreloadCount", &FastPool::PreloadCount);
  t.Field("NotificationType", &FastPool::NotificationType);
  t.Field("WarmOnLoad", &FastPool::WarmOnLoad);
  t.Field("ParentOnCache", &FastPool::ParentOnCache);
  t.Field("useCustomID", &FastPool::useCustomID);
}

// Init runs inside the constructor, while NotificationType is still None and ParentOnCache false,
// so these preloaded clones are neither notified nor reparented.
FastPool::FastPool(sw::GameObject* sourceTemplate, sw::Transform* rootTransform, bool warmOnLoad, int preloadCount,
                   int capacity)
    : sourceTemplate(sourceTemplate), Capacity(capacity), PreloadCount(preloadCount), WarmOnLoad(warmOnLoad) {
  Init(rootTransform);
}

FastPool::FastPool(int id, sw::GameObject* sourceTemplate, sw::Transform* rootTransform, bool warmOnLoad,
                   int preloadCount, int capacity)
    : sourceTemplate(sourceTemplate),
      Capacity(capacity),
      PreloadCount(preloadCount),
      WarmOnLoad(warmOnLoad),
      useCustomID(true),
      customID(id) {
  Init(rootTransform);
}

// Only the cache needs special care: copying the shared_ptr itself would leave both pools popping
// and clearing one stack.
FastPool::FastPool(const FastPool& other)
    : sourceTemplate(other.sourceTemplate),
      Capacity(other.Capacity),
      PreloadCount(other.PreloadCount),
      NotificationType(other.NotificationType),
      WarmOnLoad(other.WarmOnLoad),
      ParentOnCache(other.ParentOnCache),
      useCustomID(other.useCustomID),
      customID(other.customID),
      ID(other.ID),
      isValid(other.isValid),
      cache(other.cache ? std::make_shared<Cache>(*other.cache) : nullptr),
      parentTransform(other.parentTransform) {}

FastPool& FastPool::operator=(const FastPool& other) {
  // The temporary selects the move assignment, and if copying throws, this pool is still
  // unchanged.
  if (this != &other) *this = FastPool(other);
  return *this;
}

bool FastPool::Init(sw::Transform* rootTransform) {
  // Fails before anything is replaced, so an earlier cache and ID stay as they were.
  if (!sourceTemplate) {
    sw::Log::Error("Creating pool with null prefab!");
    isValid = false;
    return false;
  }
  // A new stack: a slow clear still running goes on with the old one.
  cache = std::make_shared<Cache>();
  // A negative count is raised to 0 first; cast to size_t it would become a huge size and reserve
  // would throw.
  cache->objects.reserve(static_cast<size_t>(std::max(PreloadCount, 0)));
  parentTransform = rootTransform;
  // The template's own id: taken before the warm copy replaces it.
  ID = useCustomID ? customID : sourceTemplate->GetInstanceID();

  if (WarmOnLoad) {
    const std::string name = sourceTemplate->GetName();
    sw::GameObject* copy = MakeClone(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parentTransform.Get());
    copy->SetName(name + "_SceneSource");
    copy->SetActive(false);
    sourceTemplate = copy;
  }
  // Preloading obeys Capacity: with PreloadCount 5 and Capacity 3, three clones are cached and the
  // last two are destroyed again.
  for (int i = 0; i < PreloadCount; ++i) {
    FastDestroy(MakeClone(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr));
  }
  isValid = true;
  return true;
}

sw::GameObject* FastPool::FastInstantiate(glm::vec3 position, glm::quat rotation, sw::Transform* parent) {
  sw::GameObject* object = nullptr;
  // Objects destroyed by others while cached are skipped.
  if (cache) {
    std::vector<sw::Ref<sw::GameObject>>& objects = cache->objects;
    // With the stack [A, B, C] and C destroyed elsewhere, C is popped and dropped, B is handed out
    // and [A] remains.
    while (object == nullptr && !objects.empty()) {
      object = objects.back().Get();
      objects.pop_back();
    }
  }
  if (object != nullptr) {
    // The parent is set first because position and rotation are local to it. Nothing else is reset
    // here: a scale or component state changed during earlier use is still there.
    sw::Transform& transform = object->GetTransform();
    transform.SetParent(parent, false);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
  } else if (sourceTemplate) {
    object = MakeClone(position, rotation, parent);
  } else {
    sw::Log::Error("FastPool " + std::to_string(ID) + " has no template left to clone");
    return nullptr;
  }
  object->SetActive(true);
  Notify(*object, true);
  return object;
}

void FastPool::FastDestroy(sw::GameObject* sceneObject) {
  if (sceneObject == nullptr || !sceneObject->IsAlive()) {
    sw::Log::Warning("Attempt to destroy a null object");
    return;
  }
  Cache& own = OwnCache();
  // Dead entries are swept only when the cache looks full, so the usual return needs no scan. With
  // Capacity 2 and [A, dead B], the sweep leaves [A] and the object is cached.
  if (Capacity > 0 && static_cast<int>(own.objects.size()) >= Capacity) {
    // Looks like a full cache: objects that others destroyed meanwhile make room.
    std::erase_if(own.objects, [](const sw::Ref<sw::GameObject>& cached) { return !cached; });
    if (static_cast<int>(own.objects.size()) >= Capacity) {
      // An object turned away here is destroyed without the pool's OnFastDestroy notification.
      DestroyForGood(*sceneObject);
      return;
    }
  }
  own.objects.emplace_back(sceneObject);
  ++own.cached_internal;
  if (ParentOnCache) sceneObject->GetTransform().SetParent(parentTransform.Get(), false);
  Notify(*sceneObject, false);
  sceneObject->SetActive(false);
}

void FastPool::ClearCache() {
  if (!cache) return;
  std::vector<sw::Ref<sw::GameObject>>& objects = cache->objects;
  while (!objects.empty()) {
    const sw::Ref<sw::GameObject> object = objects.back();
    objects.pop_back();
    if (object) DestroyForGood(*object);
  }
  cache->cached_internal = 0;
}

sw::Routine FastPool::CoClearCache() {
  // ClearSlowly dereferences the cache at once, so a pool without one must get it before the
  // pointer is passed on.
  OwnCache();
  return ClearSlowly(cache);
}

// A static routine over the shared cache: nothing in its frame points into the pool.
sw::Routine FastPool::ClearSlowly(std::shared_ptr<Cache> cache) {
  // This reference stays valid across the awaits because the coroutine keeps its shared_ptr
  // parameter. The loop reads the live stack, so objects returned while it runs are destroyed too.
  std::vector<sw::Ref<sw::GameObject>>& objects = cache->objects;
  while (!objects.empty()) {
    co_await cache->waitEndFrame;
    if (objects.empty()) break;  // emptied by others meanwhile
    const sw::Ref<sw::GameObject> object = objects.back();
    objects.pop_back();
    if (object) DestroyForGood(*object);
  }
  cache->cached_internal = 0;
}

// Three figures can differ: after three returns, one take and one cached object destroyed
// elsewhere, GetCachedInternal gives 3, GetCache lists 2 entries and this gives 1.
int FastPool::GetCachedCount() const {
  if (!cache) return 0;
  return static_cast<int>(
      std::count_if(cache->objects.begin(), cache->objects.end(),
                    [](const sw::Ref<sw::GameObject>& cached) { return static_cast<bool>(cached); }));
}

// Without a cache the result refers to a static empty list, so it never dangles. Otherwise it
// points into the current Cache, which Init replaces, so don't hold it across an Init.
const std::vector<sw::Ref<sw::GameObject>>& FastPool::GetCache() const {
  static const std::vector<sw::Ref<sw::GameObject>> kNone;
  return cache ? cache->objects : kNone;
}

FastPool::Cache& FastPool::OwnCache() {
  if (!cache) cache = std::make_shared<Cache>();
  return *cache;
}

// Needs a live template; Init and FastInstantiate check for one before calling.
sw::GameObject* FastPool::MakeClone(glm::vec3 position, glm::quat rotation, sw::Transform* parent) {
  sw::GameObject& clone = sourceTemplate->GetScene()->Clone(*sourceTemplate, position, rotation);
  if (parent != nullptr) clone.GetTransform().SetParent(parent, false);
  return &clone;
}

void FastPool::Notify(sw::GameObject& object, bool takenOut) const {
  switch (NotificationType) {
    case PoolItemNotificationType::Interface:
      for (sw::Component* component : object.GetAllComponents()) {
        // A cast across unrelated bases: components that don't implement the interface give null
        // and are passed over.
        if (auto* item = dynamic_cast<IFastPoolItem*>(component)) {
          if (takenOut) {
            item->OnFastInstantiate();
          } else {
            item->OnFastDestroy();
          }
        }
      }
      break;
    case PoolItemNotificationType::SendMessage:
      sw::SendMessage(object, takenOut ? "OnFastInstantiate" : "OnFastDestroy");
      break;
    case PoolItemNotificationType::None:
    case PoolItemNotificationType::BroadcastMessage:
      break;
  }
}

void FastPool::DestroyForGood(sw::GameObject& object) { object.GetScene()->Destroy(object); }

}  // namespace Tovrek::Core::Runtime::Pool
