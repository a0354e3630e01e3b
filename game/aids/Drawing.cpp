/*
 * Draws a line by turning the GUI matrix and tint into the line's placement and colour, then
 * drawing one white pixel through them. The shorter overloads only fill in a colour or width, and
 * a rectangle becomes its two corner points; all end in the last DrawLine. That one keeps the
 * caller's GUI state in a RestoreGui, whose destructor puts it back.
 */
#include "game/aids/Drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/loop/Textures.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"

namespace {

// Puts the caller's matrix back, then its tint, however the draw ends.
class RestoreGui {
 public:
  explicit RestoreGui(const glm::mat3& matrix) : matrix_(matrix) {}
  // A copy would restore the GUI state a second time, at the end of its own scope.
  RestoreGui(const RestoreGui&) = delete;
  RestoreGui& operator=(const RestoreGui&) = delete;
  ~RestoreGui() {
    sw::Gui::SetMatrix(matrix_);
    if (tintSaved_) sw::Gui::SetColor(tint_);
  }
  // Called just before the tint changes; until then the destructor restores the matrix alone.
  void SaveTint(sw::Color tint) {
    tint_ = tint;
    tintSaved_ = true;
  }

 private:
  glm::mat3 matrix_;
  sw::Color tint_;
  bool tintSaved_ = false;
};

// The unsigned angle between the vectors, 0 to 180 degrees; 0 when either has no length.
float Angle(glm::vec2 from, glm::vec2 to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void Drawing::DrawLine(const sw::Rect& rect) { DrawLine(rect, sw::Gui::GetContentColor(), 1.0f); }

void Drawing::DrawLine(const sw::Rect& rect, sw::Color color) { DrawLine(rect, color, 1.0f); }

void Drawing::DrawLine(const sw::Rect& rect, float width) { DrawLine(rect, sw::Gui::GetContentColor(), width); }

void Drawing::DrawLine(const sw::Rect& rect, sw::Color color, float width) {
  DrawLine(glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.width, rect.y + rect.height), color, width);
}

void Drawing::DrawLine(glm::vec2 pointA, glm::vec2 pointB) {
  DrawLine(pointA, pointB, sw::Gui::GetContentColor(), 1.0f);
}

void Drawing::DrawLine(glm::vec2 pointA, glm::vec2 pointB, sw::Color color) { DrawLine(pointA, pointB, color, 1.0f); }

void Drawing::DrawLine(glm::vec2 pointA, glm::vec2 pointB, float width) {
  DrawLine(pointA, pointB, sw::Gui::GetContentColor(), width);
}

void Drawing::DrawLine(glm::vec2 pointA, glm::vec2 pointB, sw::Color color, float width) {
  RestoreGui restore(sw::Gui::GetMatrix());
  if (!lineTex) {
    sw::Texture& texture = sw::Textures::Create("lineTex", 1, 1);
    texture.SetPixel(0, 0, {1.0f, 1.0f, 1.0f, 1.0f});
    lineTex = texture;
  }
  restore.SaveTint(sw::Gui::GetColor());
  sw::Gui::SetColor(color);

  const glm::vec2 d = pointB - pointA;
  float angle = Angle(d, glm::vec2(1.0f, 0.0f));
  // Angle has no sign, and y grows downwards, so a line that rises on the screen needs a negative
  // turn. (0, 0) to (3, 4) gives about 53 degrees, (0, 4) to (3, 0) about -53.
  if (pointA.y > pointB.y) angle = -angle;
  // The pivot is the middle of the pixel's height, so width grows evenly both ways: width 3 covers
  // A.y - 1 to A.y + 2. An uneven scale and a turn do not commute, so keep these two calls in
  // order.
  sw::Gui::ScaleAroundPivot(glm::vec2(glm::length(d), width), glm::vec2(pointA.x, pointA.y + 0.5f));
  sw::Gui::RotateAroundPivot(angle, pointA);
  sw::Gui::DrawTexture(sw::Rect{pointA.x, pointA.y, 1.0f, 1.0f}, lineTex.Get());
}
