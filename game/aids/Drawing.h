#pragma once

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

// Straight lines on the screen, drawn with the overlay GUI by stretching and turning a one-pixel texture. GUI
// pixels: origin top-left, y down. Call it where the GUI may draw (an OnOverlayGui hook). Without a colour a line
// takes the GUI's content colour, without a width 1 px. A rectangle stands for its diagonal, from (x, y) to
// (x + width, y + height). The caller's GUI matrix and tint are back after every call.
class Drawing {
 public:
  Drawing() = default;

  static void DrawLine(const sw::Rect& rect);
  static void DrawLine(const sw::Rect& rect, sw::Color color);
  static void DrawLine(const sw::Rect& rect, float width);
  static void DrawLine(const sw::Rect& rect, sw::Color color, float width);
  static void DrawLine(glm::vec2 pointA, glm::vec2 pointB);
  static void DrawLine(glm::vec2 pointA, glm::vec2 pointB, sw::Color color);
  static void DrawLine(glm::vec2 pointA, glm::vec2 pointB, float width);
  static void DrawLine(glm::vec2 pointA, glm::vec2 pointB, sw::Color color, float width);

  // One white pixel for every line, made in the running world on the first draw and again once destroyed.
  static inline sw::Ref<sw::Texture> lineTex;
};
