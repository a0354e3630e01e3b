/*
 * Makes the plank's half of a two-part answer, with StageD::WoodBoxAction as the other half. Each
 * checks the other's mark, so the plank and the box may be scaled in either order.
 */
#include "game/outcome/stages/StageD/WoodAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

namespace StageD {

SW_DEFINE_TYPE(WoodAction, "StageD.WoodAction")

void WoodAction::Describe(sw::TypeBuilder<WoodAction>& t) {
  t.Field("destination", &WoodAction::destination).Required();
  t.Field("woodBox", &WoodAction::woodBox).Required();
}

void WoodAction::BigAction() {
  sw::Log::Info("Người chơi lách qua ván gỗ nếu hộp gỗ đã được thu nhỏ");
  // With the box still unanswered nothing moves and the stage stays open, so shrinking the box
  // afterwards can still win.
  if (!actionController->CheckWoodBox()) return;
  actionController->PlayerWalkThroughWoodPlank(destination->GetPosition());
  actionController->isWin = true;
  EndStage();
}

void WoodAction::SmallAction() {
  sw::Log::Info("ca van go va hop go roi xong vuc");
  woodBox->AddRigid();
  actionController->FallWood();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageD
