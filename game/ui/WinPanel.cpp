#include "ui/WinPanel.h"

#include "audio/Audio.h"
#include "flow/GameEvents.h"
#include "player/CameraLook.h"
#include "reflect/TypeBuilder.h"

SW_DEFINE_TYPE(WinPanel, "WinPanel")

void WinPanel::Describe(sw::TypeBuilder<WinPanel>& t) {
  t.Operation("ShowPanel", &WinPanel::ShowPanel);
  t.Operation("HidePanel", &WinPanel::HidePanel);
}

void WinPanel::ShowPanel() {
  Show();
  sw::Audio::Play("win");
  GameEvents::Emit("panel", {{"name", "win"}, {"visible", true}});
  CameraLook::Instance()->UnLockMouse();
}

void WinPanel::HidePanel() {
  Hide();
  GameEvents::Emit("panel", {{"name", "win"}, {"visible", false}});
  CameraLook::Instance()->LockMouse();
  CameraLook::Instance()->ResetRotation();
}
