#pragma once

#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace sw {

// One live particle of a ParticleSystem, in world space.
struct Particle {
  glm::vec3 position{0.0f};  // m
  glm::vec3 velocity{0.0f};  // m/s
  float age = 0.0f;          // s
  float lifetime = 1.0f;     // s
  float size = 1.0f;         // m
  Color color;
};

}  // namespace sw
