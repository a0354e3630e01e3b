#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace sw {

// The engine's text form of a vector for logs: "(1.00, -2.50, 0.00)".
std::string ToString(glm::vec3 v);

}  // namespace sw
