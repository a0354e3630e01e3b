/*
 * Turns the bridge's scaling into a loss or a fall. Growing ends the stage as lost, while
 * shrinking drops planks and enemies without a verdict, so the stage stays open for another
 * answer.
 */
#include "game/outcome/stages/StageA/WoodAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageA {

SW_DEFINE_TYPE(WoodAction, "StageA.WoodAction")

void WoodAction::BigAction() {
  sw::Log::Info("cau to them ra enemy van dam vo mom nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

void WoodAction::SmallAction() {
  sw::Log::Info("cau nho qua ca dich va cau go roi xuong vuc");
  actionController->FallWood();
  actionController->FallEnemy();
}

}  // namespace StageA
