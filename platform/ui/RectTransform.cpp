#include "ui/RectTransform.h"

#include <stdexcept>

#include "reflect/TypeBuilder.h"
#include "ui/Canvas.h"
#include "ui/RectSpace.h"

namespace sw {

SW_DEFINE_TYPE(RectTransform, "RectTransform")

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_);
  t.Field("anchorMax", &RectTransform::anchorMax_);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  t.Field("sizeDelta", &RectTransform::sizeDelta_);
  t.Field("pivot", &RectTransform::pivot_);
}

Canvas* RectTransform::GetCanvas() const {
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->GetParent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) return c;
  }
  return nullptr;
}

Rect RectTransform::GetRect() const {
  const RectSpace space = ComputeSpace(GetGameObject());
  return {space.rect.x - space.pivotPoint.x, space.rect.y - space.pivotPoint.y, space.rect.width, space.rect.height};
}

Rect RectTransform::GetScreenRect() const { return ComputeSpace(GetGameObject()).GetScreenRect(); }

glm::vec2 RectTransform::GetCanvasPosition() const {
  const RectSpace space = ComputeSpace(GetGameObject());
  return space.ToCanvas(space.pivotPoint);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                       glm::vec2& localPoint) {
  if (FindRootCanvas(rect.GetGameObject()) == nullptr) return false;
  const RectSpace space = ComputeSpace(rect.GetGameObject());
  if (space.scale.x == 0.0f || space.scale.y == 0.0f || space.scaleFactor == 0.0f) return false;
  const glm::vec2 canvasPoint = screenPoint / space.scaleFactor;
  localPoint = (canvasPoint - space.offset) / space.scale - space.pivotPoint;
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  if (FindRootCanvas(rect.GetGameObject()) == nullptr) return false;
  return ComputeSpace(rect.GetGameObject()).GetScreenRect().Contains(screenPoint);
}

}  // namespace sw
