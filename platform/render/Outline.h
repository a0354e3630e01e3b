#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Draws a band of colour around the visible edge of its object's renderers, and those of its children, while
// highlighted and enabled.
class Outline : public Behaviour {
  SW_TYPE(Outline, Behaviour)

  static void Describe(TypeBuilder<Outline>& t);

  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetWidth() const { return width_; }
  void SetWidth(float pixels);  // 0 or more; throws std::invalid_argument otherwise

 private:
  bool highlighted_ = false;
  Color color_{1.0f, 0.8f, 0.2f, 1.0f};
  float width_ = 4.0f;  // px on a 1080 x 1920 screen, scaled with the screen's height
};

}  // namespace sw
