#include "outcome/stages/StageJ/GasAction.h"

#include "log/Log.h"
#include "outcome/ActionController.h"
#include "reflect/TypeBuilder.h"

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
