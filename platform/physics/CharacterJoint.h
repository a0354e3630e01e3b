#pragma once

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// A ball joint with limits, for ragdolls: holds a point of the RigidBody on this object (the anchor) on a point of
// the connected body (or of the world when there is none), and keeps the bodies' relative rotation within a twist
// range about `axis` and swing ranges about the two axes across it, each angle held on its own.
//
// Anchors are points in the bodies' local frames, scale included, as Transform::TransformPoint reads them: position +
// rotation · (lossy scale ∘ anchor), where a zero scale component counts as a tiny one. So a ragdoll whose root
// scale tweens keeps its bones joined where they are. With autoConfigureConnectedAnchor the connected anchor is
// computed, and stored, when the joint first takes hold, so that it holds the bodies where they are then. Changes, a
// changed scale among them, take effect at the next physics phase.
class CharacterJoint : public Behaviour {
  SW_TYPE(CharacterJoint, Behaviour)

  static void Describe(TypeBuilder<CharacterJoint>& t);

  RigidBody* GetConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(RigidBody* body) { connectedBody_ = body; }
  glm::vec3 GetAnchor() const { return anchor_; }
  void SetAnchor(glm::vec3 anchor);  // m before scale, in this body's frame
  // In the connected body's frame, before its scale, or world space when there is no connected body.
  glm::vec3 GetConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(glm::vec3 anchor);  // m
  bool GetAutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic) { autoConfigureConnectedAnchor_ = automatic; }
  // The connected anchor that holds the bodies where their transforms are now: what automatic configuration stores
  // when the joint takes hold, worked out at once.
  glm::vec3 FindConnectedAnchor() const;

  // Directions in this body's frame, turned by its rotation alone; the swing axis is made square to the twist axis.
  // Read when the joint takes hold.
  glm::vec3 GetAxis() const { return axis_; }
  void SetAxis(glm::vec3 axis);  // throws std::invalid_argument when zero or not finite
  glm::vec3 GetSwingAxis() const { return swingAxis_; }
  void SetSwingAxis(glm::vec3 axis);

  // Degrees. The twist is this body's rotation about the axis relative to the connected body, by the right-hand
  // rule: from -180 to 180, low no more than high. Swing 1 turns either way about the swing axis, swing 2 about the
  // third axis: from 0 to 180, swing 2 held to 89 in the simulation. Out-of-range values throw
  // std::invalid_argument.
  float GetLowTwistLimit() const { return lowTwistLimit_; }
  float GetHighTwistLimit() const { return highTwistLimit_; }
  void SetTwistLimits(float low, float high);
  float GetSwing1Limit() const { return swing1Limit_; }
  void SetSwing1Limit(float degrees);
  float GetSwing2Limit() const { return swing2Limit_; }
  void SetSwing2Limit(float degrees);

 private:
  friend class PhysicsWorld;

  void OnEnabled() final;
  void OnDisabled() final;
  void OnDestroyed() final;

  Ref<RigidBody> connectedBody_;
  glm::vec3 anchor_{0.0f};           // m, before scale
  glm::vec3 connectedAnchor_{0.0f};  // m, before scale unless in world space
  bool autoConfigureConnectedAnchor_ = true;
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwistLimit_ = -20.0f;  // degrees
  float highTwistLimit_ = 70.0f;  // degrees
  float swing1Limit_ = 40.0f;     // degrees
  float swing2Limit_ = 40.0f;     // degrees
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::JointProxy* proxy_ = nullptr;
};

}  // namespace sw
