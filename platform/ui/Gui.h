#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/Rect.h"

namespace sw {

class Texture;

// The immediate-mode GUI of the overlay pass: a current matrix and tint under which textures are drawn into
// rectangles. Coordinates are GUI pixels, origin top-left, y down. Drawing is only possible inside the pass
// (OnOverlayGui hooks); elsewhere DrawTexture throws std::logic_error.
class Gui {
 public:
  // The pass: World's render phase opens it around the OnOverlayGui hooks.
  static void BeginPass(GuiDrawList& list, glm::vec2 screenSize);
  static void EndPass();
  static bool InPass();

  static glm::mat3 GetMatrix();
  static void SetMatrix(const glm::mat3& matrix);
  // The tint every draw is multiplied by.
  static Color GetColor();
  static void SetColor(Color color);
  // The colour of content (text, lines) when a caller gives none.
  static Color GetContentColor();
  static void SetContentColor(Color color);

  // Multiply the matrix by a scale, or a rotation in degrees (clockwise on screen), about a pivot.
  static void ScaleAroundPivot(glm::vec2 scale, glm::vec2 pivot);
  static void RotateAroundPivot(float degrees, glm::vec2 pivot);

  static void DrawTexture(const Rect& rect, Texture* texture);
  static glm::vec2 GetScreenSize();
};

}  // namespace sw
