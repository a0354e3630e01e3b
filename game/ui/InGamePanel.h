#pragma once

#include "routine/Routine.h"
#include "ui/BaseUI.h"

// The in-game panel: the grow and shrink buttons, shown while the laser rests on an object.
class InGamePanel : public BaseUI {
  SW_TYPE(InGamePanel, BaseUI)

  static void Describe(sw::TypeBuilder<InGamePanel>& t);

  void OnCreate() override;
  void SetActiveScaleZone(bool value);
  // The press pulses of the grow and shrink buttons.
  sw::Routine PressUpAnim();
  sw::Routine PressDownAnim();

  sw::GameObject* GetScaleButtonZone() const { return scaleButtonZone.Get(); }

 private:
  sw::Routine PressAnim(sw::Ref<sw::GameObject> button);

  sw::Ref<sw::GameObject> scaleButtonZone;
  sw::Ref<sw::GameObject> scaleUpButton;
  sw::Ref<sw::GameObject> scaleDownButton;
};
