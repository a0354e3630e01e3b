#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Makes its object, with the colliders on it and below it, one body the simulation moves. A dynamic body writes its
// world position and rotation back to its transform after the steps; a kinematic one follows its transform, as do
// bodies under a driving AnimationDriver. Moving a dynamic body's transform in code places the body there.
// Changes to the fields take effect at the next physics phase (or query).
class RigidBody : public Behaviour {
  SW_TYPE(RigidBody, Behaviour)

  static void Describe(TypeBuilder<RigidBody>& t);

  // The setters throw std::invalid_argument, and change nothing, on a value out of range.
  float GetMass() const { return mass_; }
  void SetMass(float kg);  // more than 0
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  // Each step multiplies the velocity by 1 / (1 + drag · step).
  float GetDrag() const { return drag_; }
  void SetDrag(float perSecond);  // 0 or more
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);  // 0 or more

  glm::vec3 GetVelocity() const;  // m/s, of the centre of mass
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 GetAngularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(glm::vec3 velocity);
  // Through the centre of mass: changes the velocity by impulse / mass at once. No effect on a kinematic body, nor
  // on one a driving animation holds; a body just let go by its animation starts from the push.
  void AddImpulse(glm::vec3 impulse);  // N·s
  // Through the centre of mass, during the next fixed step.
  void AddForce(glm::vec3 force);  // N

  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld;

  void OnCreate() final;
  void OnEnabled() final;
  void OnDisabled() final;
  void OnDestroyed() final;

  float mass_ = 1.0f;  // kg
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float drag_ = 0.0f;          // 1/s
  float angularDrag_ = 0.05f;  // 1/s
  // Kept here while the body is outside a world, and handed over when it joins one.
  glm::vec3 velocity_{0.0f};         // m/s
  glm::vec3 angularVelocity_{0.0f};  // rad/s
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::BodyProxy* proxy_ = nullptr;
};

}  // namespace sw
