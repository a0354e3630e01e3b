#pragma once

#include <glm/vec2.hpp>

namespace sw {

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 GetMin() const { return {x, y}; }
  glm::vec2 GetMax() const { return {x + width, y + height}; }
  glm::vec2 GetSize() const { return {width, height}; }
  glm::vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

  bool operator==(const Rect&) const = default;
};

}  // namespace sw
