#include "ui/PopupPanel.h"

#include "audio/Audio.h"
#include "flow/GameEvents.h"
#include "player/CameraLook.h"
#include "reflect/TypeBuilder.h"

SW_DEFINE_TYPE(PopupPanel, "PopupPanel")

void PopupPanel::ShowPanel() {
  Show();
  sw::Audio::Play(Name());
  GameEvents::Emit("panel", {{"name", Name()}, {"visible", true}});
  CameraLook::Instance()->UnLockMouse();
}

void PopupPanel::HidePanel() {
  Hide();
  GameEvents::Emit("panel", {{"name", Name()}, {"visible", false}});
  CameraLook::Instance()->LockMouse();
  CameraLook::Instance()->ResetRotation();
}
