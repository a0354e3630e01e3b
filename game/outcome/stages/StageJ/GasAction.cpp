/*
 * Lets the state of the first box decide a grown canister's verdict. When BigGasExplode returns
 * false it has already sent the enemies, so only the shrunk reaction calls the chase itself.
 */
#include "game/outcome/stages/StageJ/GasAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageJ {

SW_DEFINE_TYPE(GasAction, "StageJ.GasAction")

void GasAction::BigAction() {
  sw::Log::Info("No va tac dong len hop go");
  actionController->isWin = actionController->BigGasExplode();
  EndStage();
}

void GasAction::SmallAction() {
  sw::Log::Info("Binh gas no nhung khong tac dong len hop go");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageJ
