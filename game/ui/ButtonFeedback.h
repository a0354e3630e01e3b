#pragma once

#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"

// A scale button's answer to the finger the moment it lands, before the tap is complete: its content squeezes in
// with a tick, and springs back when the finger lifts. The button's own image is left to its click pulse.
class ButtonFeedback : public sw::Behaviour {
  SW_TYPE(ButtonFeedback, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ButtonFeedback>& t);

  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void ScaleContent(float scale, float seconds, bool springy);

  sw::Ref<sw::Button> button;
  std::vector<sw::Ref<sw::Transform>> content;  // squeezed while pressed
  float pressScale = 0.84f;
  float pressTime = 0.05f;    // s
  float releaseTime = 0.25f;  // s
  std::string sound = "tap";
  float pitch = 1.0f;

  bool pressed_ = false;
};
