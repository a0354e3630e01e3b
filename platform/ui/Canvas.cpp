#include "platform/ui/Canvas.h"

#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectSpace.h"

namespace sw {

SW_DEFINE_TYPE(Canvas, "Canvas")

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder_); }

float Canvas::GetScaleFactor() const { return static_cast<float>(Input::GetScreenHeight()) / kReferenceHeight; }

Rect Canvas::GetPixelRect() const {
  if (IsRootCanvas()) {
    return {0.0f, 0.0f, static_cast<float>(Input::GetScreenWidth()), static_cast<float>(Input::GetScreenHeight())};
  }
  return ComputeSpace(GetGameObject()).GetScreenRect();
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = GetGameObject().GetParent(); o != nullptr; o = o->GetParent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) return false;
  }
  return true;
}

}  // namespace sw
