#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/pool/FastPool.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Pool {

// The registry of pools by id. The first manager created is the instance; it registers its predefined
// pools on creation. The create and get operations go through the live instance and throw
// sw::MissingReferenceError without one.
class FastPoolManager : public sw::Behaviour {
  SW_TYPE(FastPoolManager, sw::Behaviour)

  static void Describe(sw::TypeBuilder<FastPoolManager>& t);

  // The live manager, or empty.
  static sw::Ref<FastPoolManager> Instance() { return instance; }

  void OnCreate() override;

  // The pool registered under the template's instance id; a new one when there is none, in which case
  // the other arguments apply. Null, after logging why, without a template.
  static std::shared_ptr<FastPool> CreatePool(sw::GameObject* sourceTemplate, bool warmOnLoad, int preloadCount,
                                              int capacity);
  // The same under a custom id.
  static std::shared_ptr<FastPool> CreatePool(int id, sw::GameObject* sourceTemplate, bool warmOnLoad, int preloadCount,
                                              int capacity);
  // CreatePool for the component's object; null, silently, without a component.
  template <class T>
  static std::shared_ptr<FastPool> CreatePoolC(T* component, bool warmOnLoad, int preloadCount, int capacity) {
    if (component == nullptr) return nullptr;
    return CreatePool(&component->GetGameObject(), warmOnLoad, preloadCount, capacity);
  }

  // The registered pool, else a new one, whatever createIfNotExists says: warm on load, 5 preloaded, no limit.
  static std::shared_ptr<FastPool> GetPool(sw::GameObject* sourceTemplate, bool createIfNotExists);
  // The same with preloadCount preloaded.
  static std::shared_ptr<FastPool> GetPool(sw::GameObject* sourceTemplate, int preloadCount, bool createIfNotExists);
  // The pool of the component's object; a new one is warm on load with nothing preloaded.
  static std::shared_ptr<FastPool> GetPool(sw::Component* component, bool createIfNotExists);
  // The pool under a custom id; a new one is warm on load with nothing preloaded.
  static std::shared_ptr<FastPool> GetPool(int id, sw::GameObject* sourceTemplate, bool createIfNotExists);
  // A new pool, always warm on load, when the template has none.
  static void CreatPoolIfNotExisted(sw::GameObject* sourceTemplate, bool warmOnLoad, int preloadCount, int capacity);

  // Clears the pool's cache now and takes it out of the registry; objects out of the pool stay.
  void DestroyPool(FastPool& pool);
  // Clears every registered pool, one object at each frame end, pool after pool; they stay registered.
  sw::Routine CoDestroyPoolSlowly();

  // Registered pools by id, in the order they were registered.
  const std::vector<std::pair<int, std::shared_ptr<FastPool>>>& GetPools() const { return pools; }
  std::shared_ptr<FastPool> FindPool(int id) const;

  std::vector<FastPool> predefinedPools;  // registered on creation, then emptied

 private:
  static FastPoolManager& Live();
  std::shared_ptr<FastPool> Register(int id, std::shared_ptr<FastPool> pool);

  inline static sw::Ref<FastPoolManager> instance;

  std::vector<std::pair<int, std::shared_ptr<FastPool>>> pools;
  sw::Ref<sw::Transform> curTransform;
};

}  // namespace Tovrek::Core::Runtime::Pool
