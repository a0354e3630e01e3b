/*
 * Takes the verdict from the drop's own result, stored before the stage ends. In the shrunk case
 * the enemies are also sent at the player after the drop.
 */
#include "game/outcome/stages/StageB/WoodBoxAction.h"

#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageB {

SW_DEFINE_TYPE(WoodBoxAction, "StageB.WoodBoxAction")

void WoodBoxAction::BigAction() {
  actionController->isWin = actionController->FallWoodBoxToEnemy();
  EndStage();
}

void WoodBoxAction::SmallAction() {
  actionController->isWin = actionController->FallWoodBoxToEnemy();
  actionController->ChaseAndBeatPlayer();
  EndStage();
}

}  // namespace StageB
