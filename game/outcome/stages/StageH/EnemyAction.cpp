#include "outcome/stages/StageH/EnemyAction.h"

#include "log/Log.h"
#include "outcome/ActionController.h"
#include "reflect/TypeBuilder.h"

namespace StageH {

SW_DEFINE_TYPE(EnemyAction, "StageH.EnemyAction")

void EnemyAction::BigAction() {
  sw::Log::Info("ke dich to ra va lao vao nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

void EnemyAction::SmallAction() {
  sw::Log::Info("ke dich nho lai va lao vao nguoi choi");
  actionController->ChaseAndBeatPlayer();
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageH
