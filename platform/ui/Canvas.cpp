/*
 * Derives a canvas's scale from the screen's height, and its pixel rectangle from the screen or,
 * when nested, from its element's layout.
 */
#include "platform/ui/Canvas.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"
#include "platform/service/WorldServices.h"
#include "platform/ui/RectSpace.h"

namespace sw {

SW_DEFINE_TYPE(Canvas, "Canvas")

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder_); }

float Canvas::GetScaleFactor() const {
  // A 1280 x 720 screen gives 0.375, making the canvas about 3413 units wide.
  return WorldServices::Get("Canvas::GetScaleFactor").screen->GetSize().y / kReferenceHeight;
}

Rect Canvas::GetPixelRect() const {
  if (IsRootCanvas()) {
    const glm::vec2 screen = WorldServices::Get("Canvas::GetPixelRect").screen->GetSize();
    return {0.0f, 0.0f, screen.x, screen.y};
  }
  return ComputeSpace(GetGameObject()).GetScreenRect();
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = GetGameObject().GetParent(); o != nullptr; o = o->GetParent()) {
    // A disabled canvas above does not count, and the search goes on past it.
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) return false;
  }
  return true;
}

}  // namespace sw
