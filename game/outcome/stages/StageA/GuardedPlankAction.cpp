/*
 * Puts a condition before the inherited grown reaction. That one sets the verdict and ends the
 * stage itself, so its branch must return before the loss below; the shrunk reaction is inherited
 * unchanged.
 */
#include "game/outcome/stages/StageA/GuardedPlankAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace StageA {

SW_DEFINE_TYPE(GuardedPlankAction, "StageA.GuardedPlankAction")

void GuardedPlankAction::BigAction() {
  if (actionController->EnemiesCleared()) {
    Wood1Action::BigAction();
    return;
  }
  sw::Log::Info("ke dich van con tren cau, no lao vao nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageA
