#pragma once

#include "game/ui/BaseUI.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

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
  // Shows "LEVEL n" for the 0-based level index on the level text, when the panel has one.
  void SetLevelNumber(int levelIndex);

 private:
  sw::Routine PressAnim(sw::Ref<sw::GameObject> button);

  sw::Ref<sw::GameObject> scaleButtonZone;
  sw::Ref<sw::GameObject> scaleUpButton;
  sw::Ref<sw::GameObject> scaleDownButton;
  sw::Ref<sw::Text> levelText;
};
