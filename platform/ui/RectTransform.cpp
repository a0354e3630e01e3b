/*
 * Exposes an element's layout in pivot, canvas and screen coordinates, and changes it from them.
 * Queries recompute the element's RectSpace from the root canvas at each call, so nothing is
 * cached and they throw std::logic_error when no enabled canvas is above, except where a method
 * tests for one first. Setters go the other way, turning a wanted edge or screen point into
 * changes of the stored fields or the local position.
 */
#include "platform/ui/RectTransform.h"

#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectSpace.h"

namespace sw {

SW_DEFINE_TYPE(RectTransform, "RectTransform")

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_);
  t.Field("anchorMax", &RectTransform::anchorMax_);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  t.Field("sizeDelta", &RectTransform::sizeDelta_);
  t.Field("pivot", &RectTransform::pivot_);
}

// The nearest enabled canvas, whereas the layout starts from the topmost one.
Canvas* RectTransform::GetCanvas() const {
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->GetParent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) return c;
  }
  return nullptr;
}

// Measured from the pivot: a width of 100 with a pivot of 0.5 gives x = -50.
Rect RectTransform::GetRect() const {
  const RectSpace space = ComputeSpace(GetGameObject());
  return {space.rect.x - space.pivotPoint.x, space.rect.y - space.pivotPoint.y, space.rect.width, space.rect.height};
}

Rect RectTransform::GetScreenRect() const { return ComputeSpace(GetGameObject()).GetScreenRect(); }

glm::vec2 RectTransform::GetCanvasPosition() const {
  const RectSpace space = ComputeSpace(GetGameObject());
  return space.ToCanvas(space.pivotPoint);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 shift = offset - GetOffsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (glm::vec2(1.0f) - pivot_);
}

// The mirror case: the size grows by the shift, and moving the position by the pivot's share holds
// the lower-left corner still.
void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 shift = offset - GetOffsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
}

glm::vec2 RectTransform::GetPivotScreenPosition() const {
  const RectSpace space = ComputeSpace(GetGameObject());
  return space.ToCanvas(space.pivotPoint) * space.scaleFactor;
}

void RectTransform::SetPivotScreenPosition(glm::vec2 screenPoint) {
  const GameObject& object = GetGameObject();
  const Canvas* root = FindRootCanvas(object);
  if (root == nullptr) throw std::logic_error("\"" + object.GetName() + "\" is under no Canvas");
  // A root canvas takes its space from the screen and ignores its local position, so there is
  // nothing to move.
  if (&root->GetGameObject() == &object) return;
  const RectSpace parent = ComputeSpace(*object.GetParent());
  // The shift is divided by these; with a zero the element stays where it is.
  if (parent.scale.x == 0.0f || parent.scale.y == 0.0f || parent.scaleFactor == 0.0f) return;
  const RectSpace space = ChildSpace(parent, object);
  // The local position moves the pivot by the parent's scale.
  const glm::vec2 shift = (screenPoint / space.scaleFactor - space.ToCanvas(space.pivotPoint)) / parent.scale;
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.GetLocalPosition();
  transform.SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
}

Rect RectTransform::GetBoundsIn(const RectTransform& other) const {
  const RectSpace mine = ComputeSpace(GetGameObject());
  const RectSpace theirs = ComputeSpace(other.GetGameObject());
  // Their space cannot be inverted, so the answer is an empty rectangle.
  if (theirs.scale.x == 0.0f || theirs.scale.y == 0.0f || theirs.scaleFactor == 0.0f) return {};
  const glm::vec2 lo = mine.rect.GetMin(), hi = mine.rect.GetMax();
  glm::vec2 min(0.0f), max(0.0f);
  bool first = true;
  for (const glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
    // Through screen pixels: the two may sit on canvases of different scales.
    const glm::vec2 pixels = mine.ToCanvas(corner) * mine.scaleFactor;
    const glm::vec2 local = (pixels / theirs.scaleFactor - theirs.offset) / theirs.scale - theirs.pivotPoint;
    // The first corner replaces the starting zeros, which would otherwise pull the bounds towards
    // the other element's pivot.
    min = first ? local : glm::min(min, local);
    max = first ? local : glm::max(max, local);
    first = false;
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                       glm::vec2& localPoint) {
  // Tested first because ComputeSpace throws without a canvas. Whenever the result is false,
  // localPoint is left untouched.
  if (FindRootCanvas(rect.GetGameObject()) == nullptr) return false;
  const RectSpace space = ComputeSpace(rect.GetGameObject());
  if (space.scale.x == 0.0f || space.scale.y == 0.0f || space.scaleFactor == 0.0f) return false;
  const glm::vec2 canvasPoint = screenPoint / space.scaleFactor;
  // Undoes ToCanvas, then measures from the pivot as GetRect does.
  localPoint = (canvasPoint - space.offset) / space.scale - space.pivotPoint;
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  // An element under no canvas contains no point, rather than throwing.
  if (FindRootCanvas(rect.GetGameObject()) == nullptr) return false;
  return ComputeSpace(rect.GetGameObject()).GetScreenRect().Contains(screenPoint);
}

}  // namespace sw
