/*
 * Formats a vector through a fixed stack buffer, each component rounded to two decimals.
 */
#include "platform/math/Format.h"

#include <cstdio>

namespace sw {

std::string ToString(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

}  // namespace sw
