#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"

namespace sw {

class CharacterJoint;
class Collider;
class RigidBody;

// The rigid-body simulation of one world, and its physics phase. Colliders, bodies and joints join the world bound
// to Physics when they are enabled and leave it when they are disabled or destroyed; everything else about them
// (transforms, scale, sizes, flags, layers, which body a collider belongs to) is read from the scene whenever the
// simulation is brought up to date: at the start of each phase and before each query.
//
// One thread, fixed steps: the same scene and the same inputs give the same outcome, bit for bit.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;  // s
  static constexpr int kMaxStepsPerPhase = 5;        // time beyond these steps is dropped
  static constexpr int kLayerCount = 32;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The frame's physics phase: brings the simulation up to the scene, runs as many fixed steps as the scaled delta
  // (plus what was left over) pays for, tells the contacts that began in those steps, then writes dynamic bodies
  // back to their transforms.
  void RunPhase(float deltaSeconds);
  // Brings the simulation up to the scene as it is now, without stepping.
  void SyncTransforms();

  // The nearest collider along the ray within maxDistance whose layer is in layerMask (bit i is layer i),
  // triggers included. Sees the scene as it is at the call, unless auto sync is off. Throws std::invalid_argument on
  // a zero or non-finite direction, a non-finite origin, or a negative or NaN distance.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = -1);

  // On by default: each query first brings the simulation up to the scene, which costs a pass over every collider
  // and body. Off, queries see it as of the last sync (the physics phase, or SyncTransforms): for many queries in a
  // row over a scene that does not move between them.
  bool GetAutoSyncTransforms() const;
  void SetAutoSyncTransforms(bool sync);

  glm::vec3 GetGravity() const;
  void SetGravity(glm::vec3 gravity);  // m/s²

  // Whether colliders on layers a and b pass through each other (and tell no contacts). Layers 0 to 31; others
  // throw std::out_of_range. Ray layer masks are separate from this.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Fixed steps run since creation.
  int64_t GetStepCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterJoint;
  friend class Physics;

  struct Impl;
  struct ColliderProxy;
  struct BodyProxy;
  struct JointProxy;

  static void CheckRay(glm::vec3 origin, glm::vec3 direction, float maxDistance);

  // Called by the components' hooks.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);
  // A body was created or destroyed somewhere: colliders look again for the body they belong to.
  void OnBodiesChanged();

  // What RigidBody forwards while it is in this world.
  glm::vec3 GetVelocity(const RigidBody& body) const;
  void SetVelocity(RigidBody& body, glm::vec3 velocity);
  glm::vec3 GetAngularVelocity(const RigidBody& body) const;
  void SetAngularVelocity(RigidBody& body, glm::vec3 velocity);
  void AddImpulse(RigidBody& body, glm::vec3 impulse);
  void AddForce(RigidBody& body, glm::vec3 force);
  bool IsSleeping(const RigidBody& body) const;
  void WakeUp(RigidBody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
