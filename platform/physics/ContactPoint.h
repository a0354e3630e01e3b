#pragma once

#include <glm/vec3.hpp>

namespace sw {

// One point where two colliders touch, as one of the two sides sees it.
struct ContactPoint {
  glm::vec3 point{0.0f};    // m, world, midway between the two surfaces
  glm::vec3 normal{0.0f};   // world, unit, from the other collider toward this one
  float separation = 0.0f;  // m, negative while the shapes overlap
};

}  // namespace sw
