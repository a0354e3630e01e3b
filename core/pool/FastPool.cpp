#include "pool/FastPool.h"

#include <algorithm>
#include <string>

#include "log/Log.h"
#include "pool/IFastPoolItem.h"
#include "reflect/Binding.h"
#include "scene/Component.h"
#include "scene/Scene.h"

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

bool FastPool::Init(sw::Transform* rootTransform) {
  if (!sourceTemplate) {
    sw::Log::Error("Creating pool with null prefab!");
    isValid = false;
    return false;
  }
  cached_internal = 0;
  cache = {};
  cache.reserve(static_cast<size_t>(std::max(PreloadCount, 0)));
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
  for (int i = 0; i < PreloadCount; ++i) {
    FastDestroy(MakeClone(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr));
  }
  isValid = true;
  return true;
}

sw::GameObject* FastPool::FastInstantiate(glm::vec3 position, glm::quat rotation, sw::Transform* parent) {
  sw::GameObject* object = nullptr;
  // Objects destroyed by others while cached are skipped.
  while (object == nullptr && !cache.empty()) {
    object = cache.back().Get();
    cache.pop_back();
  }
  if (object != nullptr) {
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
  if (Capacity > 0 && static_cast<int>(cache.size()) >= Capacity) {
    DestroyForGood(*sceneObject);
    return;
  }
  cache.emplace_back(sceneObject);
  ++cached_internal;
  if (ParentOnCache) sceneObject->GetTransform().SetParent(parentTransform.Get(), false);
  Notify(*sceneObject, false);
  sceneObject->SetActive(false);
}

void FastPool::ClearCache() {
  while (!cache.empty()) {
    const sw::Ref<sw::GameObject> object = cache.back();
    cache.pop_back();
    if (object) DestroyForGood(*object);
  }
  cached_internal = 0;
}

sw::Routine FastPool::CoClearCache() {
  while (!cache.empty()) {
    co_await waitEndFrame;
    if (cache.empty()) break;  // emptied by others meanwhile
    const sw::Ref<sw::GameObject> object = cache.back();
    cache.pop_back();
    if (object) DestroyForGood(*object);
  }
  cached_internal = 0;
}

sw::GameObject* FastPool::MakeClone(glm::vec3 position, glm::quat rotation, sw::Transform* parent) {
  sw::GameObject& clone = sourceTemplate->GetScene()->Clone(*sourceTemplate, position, rotation);
  if (parent != nullptr) clone.GetTransform().SetParent(parent, false);
  return &clone;
}

void FastPool::Notify(sw::GameObject& object, bool takenOut) const {
  switch (NotificationType) {
    case PoolItemNotificationType::Interface:
      for (sw::Component* component : object.GetAllComponents()) {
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
