#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/Object.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/scene/ComponentCast.h"

namespace sw {

class Component;
class Transform;
class Scene;

// A node of the scene: name, tag, layer, active flag, a Transform and components in order.
// Active in the hierarchy means it and every ancestor are active.
class GameObject final : public Object {
  SW_TYPE(GameObject, Object)

  static constexpr int kLayerCount = 32;

  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& GetName() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The "id" the object had in the data file it was built from; empty when it had none.
  const std::string& GetSourceId() const { return sourceId_; }
  void SetSourceId(std::string id) { sourceId_ = std::move(id); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);  // 0 to 31

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  // Activation runs pending OnCreate and OnEnabled hooks; deactivation OnDisabled.
  void SetActive(bool active);

  // Survives Scene::Load. Applies to the root of this object's tree.
  void SetKeepAcrossLoads(bool keep);
  bool GetKeepAcrossLoads() const;

  Transform& GetTransform() const { return *transform_; }
  GameObject* GetParent() const;
  std::vector<GameObject*> GetChildren() const;
  // Null while the object is being built from data and not yet in a scene.
  Scene* GetScene() const { return scene_; }

  // Adding runs OnCreate and OnEnabled at once when the object is active in the hierarchy.
  template <class T>
  T& AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AttachComponent(std::unique_ptr<Component>(new T())));
  }
  Component& AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t != nullptr && IsLiveComponent(*c)) return t;
    }
    return nullptr;
  }
  // The first live component of type T that accept(T&) takes, without gathering them first.
  template <class T, class F>
  T* FindComponent(F&& accept) const {
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t != nullptr && IsLiveComponent(*c) && accept(*t)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t != nullptr && IsLiveComponent(*c)) found.push_back(t);
    }
    return found;
  }
  // The same into a list the caller keeps, so that per-frame code allocates nothing once it is large enough.
  template <class T>
  void GetComponents(std::vector<T*>& found) const {
    found.clear();
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t != nullptr && IsLiveComponent(*c)) found.push_back(t);
    }
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->GetParent()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : GetChildren()) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  // Transform first, then the others in the order they were added.
  std::vector<Component*> GetAllComponents() const;
  void GetAllComponents(std::vector<Component*>& all) const;  // into the caller's list, cleared first

 private:
  friend class Scene;
  friend class Transform;
  friend class TreeBuilder;

  Component& AttachComponent(std::unique_ptr<Component> component);
  // After activeSelf or the parent changed: flags and hooks of this tree.
  void OnHierarchyChanged();
  void RecomputeActiveInHierarchy();
  static bool IsLiveComponent(const Component& c);
  // This object and those below it in pre-order, leaving out inactive subtrees unless asked.
  void CollectTree(std::vector<const GameObject*>& objects, bool includeInactive) const;
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    std::vector<const GameObject*> objects;
    CollectTree(objects, includeInactive);
    for (const GameObject* object : objects) {
      for (const auto& c : object->components_) {
        if (T* t = ComponentCast<T>(c.get()); t != nullptr && IsLiveComponent(*c)) found.push_back(t);
      }
    }
  }

  std::string name_;
  std::string tag_ = "Untagged";
  std::string sourceId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossLoads_ = false;
  bool dying_ = false;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sw

// Callers of GetTransform() get the whole Transform.
#include "platform/scene/Transform.h"
