#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Binding.h"

namespace sw {

// A tappable element: a click runs its bindings in order. Pressed and hovered are kept for its look.
class Button : public Behaviour {
  SW_TYPE(Button, Behaviour)

  static void Describe(TypeBuilder<Button>& t);

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  std::vector<Binding>& GetOnClick() { return onClick_; }
  const std::vector<Binding>& GetOnClick() const { return onClick_; }

  // Runs every binding of onClick in order; a failing one is logged and the rest still run. Does
  // nothing, and returns false, unless the button is interactable, enabled and on an active object.
  bool Click();

  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  bool IsHovered() const { return hovered_; }
  void SetHovered(bool hovered) { hovered_ = hovered; }

 private:
  bool interactable_ = true;
  std::vector<Binding> onClick_;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace sw
