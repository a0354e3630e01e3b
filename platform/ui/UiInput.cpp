/*
 * Finds the button under a screen point and clicks it. FindButtonAt works in two steps: a walk
 * over the canvases keeps the single topmost hit, then a climb through that object's parents looks
 * for the button that owns it. ClickAt relies on the same search, so what it clicks is what
 * FindButtonAt reports.
 */
#include "platform/ui/UiInput.h"

#include <climits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RaycastFilter.h"

namespace sw {
namespace {

struct Hit {
  GameObject* object = nullptr;
  // The lowest int, so the first hit is accepted on any sorting order, negative ones included.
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

}  // namespace

Button* UiInput::FindButtonAt(const Scene& scene, glm::vec2 screenPoint) {
  // A later hit on the same or a higher sorting order is drawn over the earlier.
  Hit best;
  WalkCanvases(scene, [&](const CanvasElement& e) {
    // With hits on orders 0, 5, 5 and 3 in walk order, the second 5 wins. An element that fails a
    // test leaves best alone, so the tap falls to what lies beneath it.
    if (!e.leaving && IsRaycastTarget(e.object) && e.sortingOrder >= best.sortingOrder &&
        e.space.GetScreenRect().Contains(screenPoint) && PassesFilters(e.object, screenPoint)) {
      best = {&e.object, e.sortingOrder};
    }
  });
  if (best.object == nullptr) return nullptr;
  for (GameObject* o = best.object; o != nullptr; o = o->GetParent()) {
    if (Button* button = o->GetComponent<Button>(); button != nullptr && button->IsEnabled()) {
      // The climb stops at the first enabled button even when it is not interactable, so a button
      // further up does not get the tap. Disabled buttons are climbed past.
      return button->IsInteractable() ? button : nullptr;
    }
  }
  return nullptr;
}

Button* UiInput::ClickAt(const Scene& scene, glm::vec2 screenPoint) {
  Button* button = FindButtonAt(scene, screenPoint);
  if (button == nullptr) return nullptr;
  // Null also when Click itself returns false.
  return button->Click() ? button : nullptr;
}

}  // namespace sw
