#pragma once

#include <glm/vec2.hpp>

namespace sw {

// What the touch service tells its subscribers about one finger.
struct Finger {
  static constexpr int kMouseFingerId = -1;  // the finger the mouse plays when the system simulates one

  int index = 0;                        // lowest slot free when it went down, kept until it is lifted
  int fingerId = 0;                     // the touch's id, or kMouseFingerId
  glm::vec2 screenPosition{0.0f};       // px, origin bottom-left
  glm::vec2 screenDelta{0.0f};          // px since this finger's previous event
  glm::vec2 startScreenPosition{0.0f};  // px, where it went down
  float age = 0.0f;                     // s of unscaled time since it went down
};

}  // namespace sw
