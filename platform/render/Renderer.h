#pragma once

#include "platform/scene/Behaviour.h"

namespace sw {

// Something drawn in the 3D pass. Its enabled flag is its visibility: a disabled renderer, or one on an inactive
// object, is not drawn, and its object goes on taking part in everything else.
class Renderer : public Behaviour {
  SW_TYPE(Renderer, Behaviour)

  bool IsVisible() const { return IsActiveAndEnabled(); }

 protected:
  Renderer() = default;
};

}  // namespace sw
