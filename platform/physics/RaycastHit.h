#pragma once

#include <glm/vec3.hpp>

namespace sw {

class Collider;
class RigidBody;
class Transform;

// What a ray cast hit first. The pointers stay valid until the objects are destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the body the collider is part of, or null for a static collider
  Transform* transform = nullptr;  // the rigid body's transform, or the collider's own when it has none
  glm::vec3 point{0.0f};           // m, world
  glm::vec3 normal{0.0f};          // world, unit, the surface normal at the point
  float distance = 0.0f;           // m, from the ray's origin
};

}  // namespace sw
