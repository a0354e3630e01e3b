/*
 * Pairs the panel's animation with a logged event and the look's mouse lock; showing also plays
 * the sound, hiding also resets the look's rotation.
 */
#include "game/ui/PopupPanel.h"

#include "game/flow/GameEvents.h"
#include "game/player/CameraLook.h"
#include "platform/audio/Audio.h"
#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(PopupPanel, "PopupPanel")

void PopupPanel::ShowPanel() {
  // Runs before Show, so the contents are set as the panel appears.
  OnShow();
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
