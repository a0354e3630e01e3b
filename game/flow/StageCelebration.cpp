/*
 * Watches the current level on each update and plays the effects of the stages it has moved past
 * since the last one.
 */
#include "game/flow/StageCelebration.h"

#include "game/flow/GameController.h"
#include "game/flow/Level.h"
#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(StageCelebration, "StageCelebration")

void StageCelebration::Describe(sw::TypeBuilder<StageCelebration>&) {}

void StageCelebration::OnUpdate() {
  GameController* game = GameController::Instance().Get();
  Level* level = game != nullptr ? game->GetLevelObject() : nullptr;
  if (level != level_.Get()) {  // a new level, or the same one loaded again
    level_ = level;
    // Counting starts at the current stage, so stages skipped by StartAt do not celebrate.
    stage_ = level != nullptr ? level->GetCurrentStage() : 0;
    return;
  }
  if (level == nullptr) return;
  const auto& stages = level->GetStages();
  // A move from stage 1 to 3 between two updates plays stages 1 and 2.
  for (; stage_ < level->GetCurrentStage(); ++stage_) {
    if (stage_ < static_cast<int>(stages.size()) && stages[stage_] && stages[stage_]->HasFx()) stages[stage_]->PlayFx();
  }
}
