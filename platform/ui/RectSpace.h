#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace sw {

class GameObject;
class Canvas;

// Private to ui/: the layout of one element. `rect` is the element's rectangle in its own space;
// `scale` and `offset` map that space to the root canvas's units: canvas = offset + scale * local.
struct RectSpace {
  Rect rect;
  glm::vec2 pivotPoint{0.0f};  // the pivot in the element's own space
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  float scaleFactor = 1.0f;  // canvas units to pixels, from the root canvas

  glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
  // The rectangle on screen, in pixels.
  Rect GetScreenRect() const;
};

// The root space of a canvas that has no canvas above it: the whole screen.
RectSpace RootCanvasSpace(const Canvas& canvas);
// The space of `child` inside its parent's space: by its RectTransform and its transform's local
// position and scale (x and y), or its parent's own space when it has no RectTransform.
RectSpace ChildSpace(const RectSpace& parent, const GameObject& child);
// The root canvas above (or on) the object, or null.
Canvas* FindRootCanvas(const GameObject& object);
// The space of an object from its root canvas down. Throws std::logic_error when no canvas is above it.
RectSpace ComputeSpace(const GameObject& object);

}  // namespace sw
