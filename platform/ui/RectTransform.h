#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace sw {

class Canvas;

// The layout of a UI element, beside its Transform, in canvas units. The anchors are fractions of the
// parent's rectangle; with both equal the element has a fixed size (sizeDelta), apart it stretches
// between them and sizeDelta is added to the stretched size. anchoredPosition places the pivot relative
// to the anchor point. The transform's local position (x, y) moves the element further and its local
// scale (x, y) scales it and its children about the pivot, so position and scale tweens show on screen.
// Rotation about z turns what is drawn, with its children, about the pivot; it is not part of the layout, so hit
// tests and the rectangles below ignore it.
class RectTransform final : public Component {
  SW_TYPE(RectTransform, Component)

  static void Describe(TypeBuilder<RectTransform>& t);

  glm::vec2 GetAnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
  glm::vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
  glm::vec2 GetAnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
  glm::vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
  glm::vec2 GetPivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to the
  // upper-right anchor. Setting one moves that corner alone (anchoredPosition and sizeDelta follow).
  glm::vec2 GetOffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(glm::vec2 offset);
  glm::vec2 GetOffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
  void SetOffsetMax(glm::vec2 offset);

  // The nearest enabled canvas on this object or above it, or null.
  Canvas* GetCanvas() const;
  // The element's rectangle relative to its pivot, in its own units (before its transform's scale).
  // Throws std::logic_error when the element is under no canvas.
  Rect GetRect() const;
  // The element's rectangle on screen in pixels, origin bottom-left. Throws as GetRect.
  Rect GetScreenRect() const;
  // The pivot on screen in pixels, origin bottom-left. Throws as GetRect.
  glm::vec2 GetPivotScreenPosition() const;
  // Moves the element by its transform's local position so that its pivot lands on the screen point; a root
  // canvas, which covers the screen, and an element whose parent is scaled to nothing stay. Throws as GetRect.
  void SetPivotScreenPosition(glm::vec2 screenPoint);
  // The axis-aligned box around this element's corners in `other`'s own units, relative to its pivot: empty
  // at its pivot when `other` is scaled to nothing. Throws as GetRect when either is under no canvas.
  Rect GetBoundsIn(const RectTransform& other) const;

  // The pivot in its root canvas's units, origin at the canvas's bottom left: where the element stands in the
  // space particle systems under the canvas move in. Throws as GetRect.
  glm::vec2 GetCanvasPosition() const;

  // The screen point (pixels, origin bottom-left) in the element's own units, relative to its pivot.
  // False, leaving localPoint alone, when the element is under no canvas or is scaled to nothing.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 glm::vec2& localPoint);
  // False too when the element is under no canvas.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};     // canvas units
  glm::vec2 sizeDelta_{100.0f, 100.0f};  // canvas units
  glm::vec2 pivot_{0.5f};
};

}  // namespace sw
