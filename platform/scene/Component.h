#pragma once

#include <cstdint>
#include <string>

#include "platform/object/Object.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

class GameObject;
class Transform;
class Scene;
class Collision;
class Collider;

// Something attached to a GameObject. The hooks are called by the engine at the moments
// their names give; each is empty by default. A hook that throws is logged and skipped.
class Component : public Object {
  SW_TYPE(Component, Object)

  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  // The name of the object it is attached to.
  const std::string& GetName() const override;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren() const;

  // Components that are not behaviours are always enabled.
  virtual bool IsEnabledSelf() const { return true; }
  // Created, enabled, and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const { return enabledState_; }
  // Lower runs earlier in the update phase; read once, when the component starts.
  virtual int ExecutionOrder() const { return 0; }

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  // The defaults of these two mark the component as having no such hook, and the scene drops it from that pass:
  // most components (colliders, renderers) have neither, and the passes run every frame. So an override must not
  // call them.
  virtual void OnUpdate() { updates_ = false; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnCollision(const Collision&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnOverlayGui() { drawsOverlayGui_ = false; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  uint64_t creationSeq_ = 0;
  int executionOrder_ = 0;
  bool created_ = false;       // OnCreate has run
  bool started_ = false;       // OnStart has run
  bool enabledState_ = false;  // OnEnabled has run without a matching OnDisabled
  bool dying_ = false;
  bool runsFramePhases_ = false;  // takes part in the start and update phases (every component but Transform)
  bool updates_ = true;
  bool drawsOverlayGui_ = true;
};

}  // namespace sw

#include "platform/scene/GameObject.h"

namespace sw {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
  return gameObject_->GetComponentInChildren<T>();
}

}  // namespace sw
