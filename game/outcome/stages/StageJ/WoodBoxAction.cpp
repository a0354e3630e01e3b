#include "game/outcome/stages/StageJ/WoodBoxAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageJ {

SW_DEFINE_TYPE(WoodBoxAction, "StageJ.WoodBoxAction")

void WoodBoxAction::BigAction() {
  // Grown, it waits for the canister: the stage stays open.
}

void WoodBoxAction::SmallAction() {
  sw::Log::Info("hop go nho lai, ke dich lao vao nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageJ
