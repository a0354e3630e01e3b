#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sw {

// Euler angles in degrees, applied about z first, then x, then y: q = qy * qx * qz.
glm::quat QuatFromEuler(glm::vec3 degrees);
// The inverse; each angle in [0, 360).
glm::vec3 EulerFromQuat(glm::quat q);

}  // namespace sw
