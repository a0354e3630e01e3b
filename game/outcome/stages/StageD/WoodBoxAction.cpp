/*
 * Mirrors StageD::WoodAction from the box's side: growing it loses at once, while shrinking it
 * wins only if the plank's answer is already marked.
 */
#include "game/outcome/stages/StageD/WoodBoxAction.h"

#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

namespace StageD {

SW_DEFINE_TYPE(WoodBoxAction, "StageD.WoodBoxAction")

void WoodBoxAction::Describe(sw::TypeBuilder<WoodBoxAction>& t) {
  t.Field("destination", &WoodBoxAction::destination).Required();
  t.Field("woodBox", &WoodBoxAction::woodBox).Required();
}

void WoodBoxAction::BigAction() {
  woodBox->AddRigid();
  actionController->BreakWood();
  actionController->isWin = false;
  EndStage();
}

void WoodBoxAction::SmallAction() {
  // Shrunk first, the box leaves the stage open, and the plank's own reaction completes the win
  // later.
  if (!actionController->CheckWood()) return;
  actionController->PlayerWalkThroughWoodPlank(destination->GetPosition());
  actionController->isWin = true;
  EndStage();
}

}  // namespace StageD
