#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton/SingletonAttribute.h"
#include "platform/log/Log.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace Tovrek::Core::Runtime::Singleton {

// How a single-instance class fixes its instance, for Singleton<T> and SerializedSingleton<T>
// alike; each passes in its own static slot.
template <class T>
class SingletonLookup {
 public:
  // The creation step of `self`. True when `self` is due its Init().
  static bool CreationStep(T& self, sw::Ref<T>& instance) {
    sw::Scene& scene = self.GetScene();
    const int count = scene.CountObjectsOfType<T>();
    // Look up before removing this copy: with several copies and no instance yet, the lookup may keep this very copy.
    GetInstance(scene, instance);
    if (count < 2) return true;
    if (instance == &self) return true;
    RemoveCopy(self, instance, false);
    return false;
  }

  // Fixes `instance` from the scene, or from the class's template when the scene has none.
  static void GetInstance(sw::Scene& scene, sw::Ref<T>& instance) {
    if (instance) return;
    const sw::TypeInfo& type = T::StaticType();
    const SingletonAttribute* attribute = type.GetAttribute<SingletonAttribute>(true);
    const std::vector<T*> found = scene.FindObjectsOfType<T>();
    if (found.empty()) {
      instance = CreateFromTemplate(scene, attribute, instance);
      return;
    }

    instance = found.front();
    if (found.size() > 1) {
      sw::Log::Warning("There is more than one instance of Singleton of type \"" + type.GetName() +
                       "\". Keeping the first. Destroying the others.");
      // Refs: destroying one copy may take later ones with it.
      const std::vector<sw::Ref<T>> surplus(found.begin() + 1, found.end());
      for (const sw::Ref<T>& copy : surplus) {
        if (copy) RemoveCopy(*copy, instance, true);
      }
    }
    if (instance && attribute != nullptr && attribute->IsDontDestroy()) {
      instance->GetGameObject().SetKeepAcrossLoads(true);
    }
  }

 private:
  // The clone's T, wherever it sits in the clone, or empty after logging why there is none. Cloning runs
  // the clone's own creation step, which fixes it first when it is on an active object; on an inactive one
  // it is fixed here and gets its Init when it becomes active.
  static sw::Ref<T> CreateFromTemplate(sw::Scene& scene, const SingletonAttribute* attribute,
                                       const sw::Ref<T>& instance) {
    const std::string& name = T::StaticType().GetName();
    if (attribute == nullptr) {
      sw::Log::Error(name + "class does not have SingletonAttribute ! Please add SingletonAttribute for " + name);
      return nullptr;
    }
    if (attribute->GetName().empty()) {
      sw::Log::Error("Cannot find prefab of " + name);
      return nullptr;
    }
    sw::Resources* resources = sw::Resources::Bound();
    const std::shared_ptr<const sw::Template> original =
        resources != nullptr ? resources->LoadTemplate(attribute->GetName()) : nullptr;
    if (original == nullptr) {
      sw::Log::Error("Cannot find prefab of " + name + "! Put prefab of" + name + " into Resources folder");
      return nullptr;
    }
    sw::GameObject& clone = scene.Clone(*original);
    const sw::Ref<T> created = instance ? instance : sw::Ref<T>(clone.GetComponentInChildren<T>(true));
    clone.SetName(name);
    if (created && attribute->IsDontDestroy()) created->GetGameObject().SetKeepAcrossLoads(true);
    return created;
  }

  // A surplus copy takes its object with it, unless that object also holds the kept instance.
  static void RemoveCopy(T& copy, const sw::Ref<T>& keep, bool now) {
    sw::Scene& scene = copy.GetScene();
    sw::GameObject& object = copy.GetGameObject();
    const bool holdsKeep =
        keep && (&keep->GetGameObject() == &object || keep->GetTransform().IsChildOf(object.GetTransform()));
    sw::Object& target = holdsKeep ? static_cast<sw::Object&>(copy) : static_cast<sw::Object&>(object);
    if (now) {
      scene.DestroyNow(target);
    } else {
      scene.Destroy(target);
    }
  }
};

}  // namespace Tovrek::Core::Runtime::Singleton
