#pragma once

#include <glm/vec2.hpp>

namespace sw {

class Button;
class Scene;

// Taps and mouse clicks on the UI. The element hit is the topmost raycast target under the point (an enabled Image
// or MeshGraphic with raycastTarget on, or an enabled Button) on an enabled canvas: highest canvas sorting order
// first, then the one drawn last in depth-first order. An element whose enabled RaycastFilter refuses the point is
// passed over. Inactive objects, hidden UI elements and those playing their out animation are skipped with their
// children. The hit goes to the nearest enabled Button on that element or above it, when interactable; so an image
// drawn over a button, such as a popup backdrop, keeps it from being tapped.
class UiInput {
 public:
  // The button that a tap at the point (pixels, origin bottom-left) would click, or null.
  static Button* FindButtonAt(const Scene& scene, glm::vec2 screenPoint);
  // Clicks that button; returns it, or null when the tap hit no interactable button.
  static Button* ClickAt(const Scene& scene, glm::vec2 screenPoint);
};

}  // namespace sw
