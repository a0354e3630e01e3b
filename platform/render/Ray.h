#pragma once

#include <glm/vec3.hpp>

namespace sw {

// A half-line in world space; the direction is unit length.
struct Ray {
  glm::vec3 origin{0.0f};           // m, world
  glm::vec3 direction{0, 0, 1.0f};  // world, unit

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sw
