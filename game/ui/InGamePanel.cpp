/*
 * Switches the zone of the grow and shrink buttons, writes the level label and runs the button
 * pulses as routines. The zone is hidden at creation, so it stays away until SetActiveScaleZone
 * asks for it.
 */
#include "game/ui/InGamePanel.h"

#include <string>

#include "game/flow/GameEvents.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(InGamePanel, "InGamePanel")

void InGamePanel::Describe(sw::TypeBuilder<InGamePanel>& t) {
  t.Field("scaleButtonZone", &InGamePanel::scaleButtonZone).Required();
  t.Field("scaleUpButton", &InGamePanel::scaleUpButton).Required();
  t.Field("scaleDownButton", &InGamePanel::scaleDownButton).Required();
  t.Field("levelText", &InGamePanel::levelText);
}

void InGamePanel::OnCreate() {
  BaseUI::OnCreate();
  scaleButtonZone->SetActive(false);
}

void InGamePanel::SetActiveScaleZone(bool value) {
  // Compared before the switch, so the event goes out on a real change only, however often the
  // same value is asked for.
  if (scaleButtonZone->IsActiveSelf() != value) GameEvents::Emit("panel", {{"name", "scale-zone"}, {"visible", value}});
  scaleButtonZone->SetActive(value);
}

void InGamePanel::SetLevelNumber(int levelIndex) {
  if (levelText) levelText->SetText("LEVEL " + std::to_string(levelIndex + 1));
}

sw::Routine InGamePanel::PressUpAnim() { return PressAnim(scaleUpButton); }

sw::Routine InGamePanel::PressDownAnim() { return PressAnim(scaleDownButton); }

sw::Routine InGamePanel::PressAnim(sw::Ref<sw::GameObject> button) {
  // The z scale goes to 0, not 1.2; the wait counts from the start of the first tween.
  sw::Tweens::ScaleTo(button->GetTransform(), glm::vec3(1.2f, 1.2f, 0.0f), 0.5f).SetEase(sw::Ease::OutBack);
  // 0.5 s of growing leaves 0.35 s held before the shrink; the whole pulse takes 1.0 s.
  co_await sw::WaitForSeconds{0.85f};
  // The button may have gone during the wait.
  if (!button) co_return;
  sw::Tweens::ScaleTo(button->GetTransform(), glm::vec3(1.0f), 0.15f).SetEase(sw::Ease::OutBack);
}
