/*
 * Keeps one node's flags, tree links and components, and hands hook work to the scene once the
 * node is in one. The tree itself lives in the Transforms: parent and children are read through
 * transform_. A change of activeSelf_ goes through OnHierarchyChanged, which refreshes the cached
 * activeInHierarchy_ for the node and all below it.
 */
#include "platform/scene/GameObject.h"

#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(GameObject, "GameObject")

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // Put in directly, as no scene exists yet to tell. The Transform goes first in components_,
  // which owns it; transform_ is only a shortcut to the same object.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// Defined here, where Component is a complete type, as deleting through unique_ptr requires.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0 to 31 on \"" + name_ + "\"");
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Stored before the refresh, which reads it.
  activeSelf_ = active;
  OnHierarchyChanged();
}

void GameObject::OnHierarchyChanged() {
  if (scene_ != nullptr) {
    scene_->RefreshActivation(*this);
  } else {
    // Outside a scene only the flags change; the hooks wait until a scene takes the object in.
    RecomputeActiveInHierarchy();
  }
}

void GameObject::RecomputeActiveInHierarchy() {
  const GameObject* parent = GetParent();
  // Reads the parent's cached flag instead of walking up, so a parent must be computed before its
  // children. With the parent inactive, a child whose own flag is true still gets false.
  activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  for (Transform* child : transform_->children_) child->GetGameObject().RecomputeActiveInHierarchy();
}

void GameObject::SetKeepAcrossLoads(bool keep) {
  // Kept on the root alone, so a call on any child decides for the whole tree.
  GameObject& root = transform_->GetRoot().GetGameObject();
  root.keepAcrossLoads_ = keep;
}

bool GameObject::GetKeepAcrossLoads() const { return transform_->GetRoot().GetGameObject().keepAcrossLoads_; }

GameObject* GameObject::GetParent() const {
  return transform_->parent_ == nullptr ? nullptr : &transform_->parent_->GetGameObject();
}

void GameObject::CollectTree(std::vector<const GameObject*>& objects, bool includeInactive) const {
  // Ends the walk for the whole subtree, since nothing below an inactive object can be active.
  if (!includeInactive && !activeInHierarchy_) return;
  objects.push_back(this);
  for (const Transform* t : transform_->children_) t->GetGameObject().CollectTree(objects, includeInactive);
}

std::vector<GameObject*> GameObject::GetChildren() const {
  std::vector<GameObject*> children;
  children.reserve(transform_->children_.size());
  for (Transform* t : transform_->children_) children.push_back(&t->GetGameObject());
  return children;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  if (!type.CanCreate()) throw std::invalid_argument(type.GetName() + " is not a component that can be added");
  return AttachComponent(type.GetFactory()());
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!IsAlive()) throw std::logic_error("cannot add a component to the destroyed object \"" + name_ + "\"");
  Component& c = *component;
  c.gameObject_ = this;
  // Owned before the scene is told, because OnComponentAdded may run hooks that look the component
  // up. The reference c stays good, as the move changes only the owner.
  components_.push_back(std::move(component));
  if (scene_ != nullptr) scene_->OnComponentAdded(c);
  return c;
}

bool GameObject::IsLiveComponent(const Component& c) { return c.IsAlive(); }

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> all;
  all.reserve(components_.size());
  GetAllComponents(all);
  return all;
}

void GameObject::GetAllComponents(std::vector<Component*>& all) const {
  all.clear();
  // A destroyed object's components stay in this list until the scene releases them, hence the
  // test.
  for (const auto& c : components_) {
    if (c->IsAlive()) all.push_back(c.get());
  }
}

}  // namespace sw
