#include "outcome/stages/StageB/EnemyAction.h"

#include "log/Log.h"
#include "outcome/ActionController.h"
#include "reflect/TypeBuilder.h"

namespace StageB {

SW_DEFINE_TYPE(EnemyAction, "StageB.EnemyAction")

void EnemyAction::BigAction() {
  sw::Log::Info("ke dich to ra va lao vao nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

void EnemyAction::SmallAction() {
  // Shrunk, it waits for the crate: the stage stays open.
}

}  // namespace StageB
