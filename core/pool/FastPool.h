#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/pool/PoolItemNotificationType.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Tovrek::Core::Runtime::Pool {

// Inactive clones of one template, handed out again instead of being made and destroyed each time.
// An entry of FastPoolManager's list in data, or made by its create operations.
class FastPool {
  SW_STRUCT(FastPool)
  static void Describe(sw::TypeBuilder<FastPool>& t);

  FastPool() = default;
  // A copy has a cache of its own, listing the same objects; a pool moved from is left with an empty cache.
  FastPool(const FastPool& other);
  FastPool& operator=(const FastPool& other);
  FastPool(FastPool&& other) noexcept = default;
  FastPool& operator=(FastPool&& other) noexcept = default;
  ~FastPool() = default;
  // Both call Init(rootTransform).
  FastPool(sw::GameObject* sourceTemplate, sw::Transform* rootTransform, bool warmOnLoad, int preloadCount,
           int capacity);
  FastPool(int id, sw::GameObject* sourceTemplate, sw::Transform* rootTransform, bool warmOnLoad, int preloadCount,
           int capacity);

  // Makes the warm copy and the preloaded clones. False, after logging why, when there is no template.
  bool Init(sw::Transform* rootTransform);

  // A cached object, or a new clone when the cache is empty: active, at the position and rotation
  // (local to the parent when one is given), and told by OnFastInstantiate. Null, after logging why,
  // when the cache is empty and the template is gone.
  sw::GameObject* FastInstantiate(glm::vec3 position = glm::vec3(0.0f),
                                  glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  sw::Transform* parent = nullptr);
  // Puts an object back: cached inactive, or destroyed for good when the cache is full. Cached objects that
  // others have destroyed take no room. The pool does not check where the object came from, nor that it is
  // not cached already.
  void FastDestroy(sw::GameObject* sceneObject);
  // Destroys every cached object for good, now.
  void ClearCache();
  // The same, one object at the end of each frame. Run it on a behaviour. The routine holds the cache, not
  // the pool: a pool destroyed or moved meanwhile leaves it to go on to the end of what was cached.
  sw::Routine CoClearCache();

  int GetID() const { return ID; }
  bool IsValid() const { return isValid; }
  // The cached objects that can be handed out: those others destroyed are not counted.
  int GetCachedCount() const;
  // The cached objects, the next to hand out last; a Ref compares empty for one that others destroyed.
  const std::vector<sw::Ref<sw::GameObject>>& GetCache() const;
  // Objects put into the cache since the last Init or clear.
  int GetCachedInternal() const { return cache ? cache->cached_internal : 0; }
  sw::Transform* GetParentTransform() const { return parentTransform.Get(); }

  sw::Ref<sw::GameObject> sourceTemplate;  // after an Init with WarmOnLoad, the pool's own inactive copy
  int Capacity = 0;                        // most objects the cache keeps; 0 or less: no limit
  int PreloadCount = 0;
  PoolItemNotificationType NotificationType = PoolItemNotificationType::None;
  bool WarmOnLoad = true;
  bool ParentOnCache = false;  // cached objects go under the manager (a little slower)
  bool useCustomID = false;
  int customID = -1;

 private:
  // What a slow clear works on: shared with it, so that it never reaches into the pool itself.
  struct Cache {
    std::vector<sw::Ref<sw::GameObject>> objects;  // a stack: last in, first out
    int cached_internal = 0;
    sw::WaitForEndOfFrame waitEndFrame;  // reused by the slow clear
  };
  static sw::Routine ClearSlowly(std::shared_ptr<Cache> cache);
  Cache& OwnCache();

  sw::GameObject* MakeClone(glm::vec3 position, glm::quat rotation, sw::Transform* parent);
  void Notify(sw::GameObject& object, bool takenOut) const;
  static void DestroyForGood(sw::GameObject& object);

  int ID = 0;
  bool isValid = false;
  std::shared_ptr<Cache> cache;  // made by Init, or when first needed; none in a pool moved from
  sw::Ref<sw::Transform> parentTransform;
};

}  // namespace Tovrek::Core::Runtime::Pool
