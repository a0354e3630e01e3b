#include "ui/UiInput.h"

#include <climits>

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/MeshGraphic.h"
#include "ui/RaycastFilter.h"
#include "ui/RectSpace.h"

namespace sw {
namespace {

struct Hit {
  GameObject* object = nullptr;
  int sortingOrder = INT_MIN;
};

bool IsRaycastTarget(const GameObject& object) {
  if (const Image* image = object.GetComponent<Image>();
      image != nullptr && image->IsEnabled() && image->IsRaycastTarget()) {
    return true;
  }
  if (const MeshGraphic* graphic = object.GetComponent<MeshGraphic>();
      graphic != nullptr && graphic->IsEnabled() && graphic->IsRaycastTarget()) {
    return true;
  }
  const Button* button = object.GetComponent<Button>();
  return button != nullptr && button->IsEnabled();
}

// Every enabled filter on the element lets the tap be taken there.
bool PassesFilters(const GameObject& object, glm::vec2 point) {
  for (const Component* c : object.GetAllComponents()) {
    const auto* filter = dynamic_cast<const RaycastFilter*>(c);
    if (filter != nullptr && c->IsEnabledSelf() && !filter->IsRaycastLocationValid(point, nullptr)) return false;
  }
  return true;
}

// Depth first in drawing order; a later hit on the same or a higher sorting order is drawn over the earlier.
void Visit(GameObject& object, const RectSpace* parentSpace, int sortingOrder, glm::vec2 point, Hit& best) {
  if (!object.IsActiveInHierarchy()) return;
  RectSpace space;
  const Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas != nullptr && !canvas->IsEnabled()) canvas = nullptr;
  if (parentSpace == nullptr) {
    if (canvas != nullptr) space = RootCanvasSpace(*canvas);
  } else {
    space = ChildSpace(*parentSpace, object);
  }
  const bool inCanvas = parentSpace != nullptr || canvas != nullptr;
  if (canvas != nullptr) sortingOrder = canvas->GetSortingOrder();

  if (inCanvas && IsRaycastTarget(object) && sortingOrder >= best.sortingOrder &&
      space.GetScreenRect().Contains(point) && PassesFilters(object, point)) {
    best = {&object, sortingOrder};
  }
  for (const Transform* child : object.GetTransform().GetChildren()) {
    Visit(child->GetGameObject(), inCanvas ? &space : nullptr, sortingOrder, point, best);
  }
}

}  // namespace

Button* UiInput::FindButtonAt(const Scene& scene, glm::vec2 screenPoint) {
  Hit best;
  for (GameObject* root : scene.GetRootObjects()) Visit(*root, nullptr, 0, screenPoint, best);
  if (best.object == nullptr) return nullptr;
  for (GameObject* o = best.object; o != nullptr; o = o->GetParent()) {
    if (Button* button = o->GetComponent<Button>(); button != nullptr && button->IsEnabled()) {
      return button->IsInteractable() ? button : nullptr;
    }
  }
  return nullptr;
}

Button* UiInput::ClickAt(const Scene& scene, glm::vec2 screenPoint) {
  Button* button = FindButtonAt(scene, screenPoint);
  if (button == nullptr) return nullptr;
  return button->Click() ? button : nullptr;
}

}  // namespace sw
