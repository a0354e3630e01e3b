#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// A picture filling its element's rectangle, tinted by its colour. As a raycast target it takes taps
// and mouse clicks, so it blocks buttons drawn below it.
class Image : public Behaviour {
  SW_TYPE(Image, Behaviour)

  static void Describe(TypeBuilder<Image>& t);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const std::string& GetSprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Color color_;
  std::string sprite_;  // a picture's name; empty draws a plain rectangle
  bool raycastTarget_ = true;
};

}  // namespace sw
