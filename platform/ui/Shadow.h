#pragma once

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Draws the element's image or text a second time, offset and in one colour, behind it.
class Shadow : public Behaviour {
  SW_TYPE(Shadow, Behaviour)

  static void Describe(TypeBuilder<Shadow>& t);

  Color GetEffectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  glm::vec2 GetEffectDistance() const { return effectDistance_; }
  void SetEffectDistance(glm::vec2 distance) { effectDistance_ = distance; }

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance_{1.0f, -1.0f};  // canvas units
};

}  // namespace sw
