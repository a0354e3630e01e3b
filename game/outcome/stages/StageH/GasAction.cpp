/*
 * Decides the stage by the canister's size alone: grown it wins, shrunk it loses, with no check of
 * other answers. The effect is started and the verdict stored before the stage ends.
 */
#include "game/outcome/stages/StageH/GasAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageH {

SW_DEFINE_TYPE(GasAction, "StageH.GasAction")

void GasAction::BigAction() {
  sw::Log::Info("No tung enemies");
  actionController->DestroyEnemyByGas();
  actionController->isWin = true;
  EndStage();
}

void GasAction::SmallAction() {
  sw::Log::Info("Binh gas no nhung khong gay sat thuong");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageH
