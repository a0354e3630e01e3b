#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectSpace.h"
#include "platform/ui/UIElementAnimator.h"

namespace sw {

// Private to ui/: one element met by WalkCanvases.
struct CanvasElement {
  GameObject& object;
  const RectSpace& space;
  int sortingOrder;  // of the nearest enabled canvas on it or above it
  float alpha;       // the product of the element animators' fades on it and above it
  bool leaving;      // it or an element above it is playing its out animation: drawn, but no longer tappable
  bool root;         // the root canvas itself
};

namespace canvas_walk {

template <class Enter, class Leave>
void Visit(GameObject& object, const RectSpace* parentSpace, int order, float alpha, bool leaving, Enter& enter,
           Leave& leave) {
  if (!object.IsActiveInHierarchy()) return;
  if (const UIElementAnimator* element = object.GetComponent<UIElementAnimator>(); element != nullptr) {
    if (!element->IsVisible()) {
      if (!element->IsAnimating()) return;
      leaving = true;
    }
    alpha *= element->GetAlpha();
  }
  RectSpace space;
  const Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas != nullptr && !canvas->IsEnabled()) canvas = nullptr;
  if (parentSpace == nullptr) {
    if (canvas != nullptr) space = RootCanvasSpace(*canvas);
  } else {
    space = ChildSpace(*parentSpace, object);
  }
  const bool inCanvas = parentSpace != nullptr || canvas != nullptr;
  if (canvas != nullptr) order = canvas->GetSortingOrder();
  const CanvasElement element{object, space, order, alpha, leaving, parentSpace == nullptr};
  if (inCanvas) enter(element);
  for (const Transform* child : object.GetTransform().GetChildren()) {
    Visit(child->GetGameObject(), inCanvas ? &space : nullptr, order, alpha, leaving, enter, leave);
  }
  if (inCanvas) leave(element);
}

}  // namespace canvas_walk

// Every element of the scene's canvases, depth first in the order they are drawn (before sorting by canvas order),
// with its layout: `enter` meets an element before its children, `leave` after them. Inactive objects and hidden
// UI elements are skipped with their children. Drawing and hit testing both walk this way, so a tap hits what is
// drawn where it lands.
template <class Enter, class Leave>
void WalkCanvases(const std::vector<GameObject*>& roots, Enter&& enter, Leave&& leave) {
  for (GameObject* root : roots) canvas_walk::Visit(*root, nullptr, 0, 1.0f, false, enter, leave);
}
template <class Enter, class Leave>
void WalkCanvases(const Scene& scene, Enter&& enter, Leave&& leave) {
  WalkCanvases(scene.GetRootObjects(), enter, leave);
}
template <class Enter>
void WalkCanvases(const Scene& scene, Enter&& enter) {
  WalkCanvases(scene, enter, [](const CanvasElement&) {});
}

}  // namespace sw
