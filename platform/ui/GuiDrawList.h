#pragma once

#include <vector>

#include <glm/mat3x3.hpp>

#include "math/Color.h"
#include "scene/Ref.h"
#include "ui/Rect.h"

namespace sw {

class Texture;

// What the overlay GUI pass asked to draw this frame, in order. GUI pixels: origin top-left, y down.
struct GuiDrawList {
  struct Quad {
    glm::mat3 matrix{1.0f};  // GUI pixels to GUI pixels, applied to the rectangle's corners
    Rect rect;
    Color tint;
    Ref<Texture> texture;  // empty: a plain tinted rectangle
  };
  std::vector<Quad> quads;
};

}  // namespace sw
