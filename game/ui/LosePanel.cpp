#include "ui/LosePanel.h"

#include "audio/Audio.h"
#include "flow/GameEvents.h"
#include "player/CameraLook.h"
#include "reflect/TypeBuilder.h"

SW_DEFINE_TYPE(LosePanel, "LosePanel")

void LosePanel::Describe(sw::TypeBuilder<LosePanel>& t) {
  t.Operation("ShowPanel", &LosePanel::ShowPanel);
  t.Operation("HidePanel", &LosePanel::HidePanel);
}

void LosePanel::ShowPanel() {
  Show();
  sw::Audio::Play("lose");
  GameEvents::Emit("panel", {{"name", "lose"}, {"visible", true}});
  CameraLook::Instance()->UnLockMouse();
}

void LosePanel::HidePanel() {
  Hide();
  GameEvents::Emit("panel", {{"name", "lose"}, {"visible", false}});
  CameraLook::Instance()->LockMouse();
  CameraLook::Instance()->ResetRotation();
}
