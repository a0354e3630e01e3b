#pragma once

#include <glm/vec3.hpp>

namespace sw {

// The unscaled shape a collider asks for, in its object's local space.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};  // m, box edges
  float radius = 0.5f;   // m, sphere and capsule
  float height = 2.0f;   // m, capsule end to end, caps included
  int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace sw
