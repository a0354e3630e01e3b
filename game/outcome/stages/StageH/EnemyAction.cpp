/*
 * Loses the stage on either scaling; the two reactions differ only in their log line.
 * StageB::EnemyAction inherits the grown one and replaces the shrunk one, so a change to BigAction
 * reaches that stage too.
 */
#include "game/outcome/stages/StageH/EnemyAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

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
