#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"

namespace sw {

class RigidBody;

// A shape in the simulation. With no RigidBody on its object or an ancestor it is static; under one, it is part of
// that body's shape, placed by its transform relative to the body's. The shape follows the transform's lossy scale.
// Disabled colliders, colliders on inactive objects and colliders of a disabled body take no part.
// A trigger has no collision response: it tells OnTriggerBegin instead of OnCollision.
class Collider : public Behaviour {
  SW_TYPE(Collider, Behaviour)

  static void Describe(TypeBuilder<Collider>& t);

  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 center);  // m, local; throws std::invalid_argument when not finite
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // The nearest RigidBody on this object or an ancestor, enabled or not; null for a static collider.
  RigidBody* GetAttachedRigidBody() const;

  // The unscaled shape, in the object's local space, centred on its origin.
  virtual ColliderShape GetShape() const = 0;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;

  void OnEnabled() final;
  void OnDisabled() final;
  void OnDestroyed() final;

  glm::vec3 center_{0.0f};  // m, local
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::ColliderProxy* proxy_ = nullptr;
};

}  // namespace sw
