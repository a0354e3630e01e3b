#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Rect.h"

namespace sw {

class Texture;

// Textured quads to draw in order, in screen pixels: origin top-left, y down. The overlay GUI pass records one;
// the UI canvases are turned into another before they are drawn.
struct GuiDrawList {
  struct Quad {
    glm::mat3 matrix{1.0f};  // pixels to pixels, applied to the rectangle's corners
    Rect rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture, origin top-left
    Color tint;
    Ref<Texture> texture;  // empty: a plain tinted rectangle
    // When set, drawn in place of the rectangle's corners as the triangles 0-1-2 and 0-2-3 (a triangle
    // repeats its last corner); `rect` then bounds them.
    std::optional<std::array<glm::vec2, 4>> corners = std::nullopt;
  };
  std::vector<Quad> quads;
};

}  // namespace sw
