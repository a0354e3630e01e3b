/*
 * Lets the grown enemy bring down its plank, but only once the controller's enemy check passes.
 * Until then the reaction does nothing, and neither path sets a verdict or ends the stage.
 */
#include "game/outcome/stages/StageA/EnemyAction.h"

#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

namespace StageA {

SW_DEFINE_TYPE(EnemyAction, "StageA.EnemyAction")

void EnemyAction::Describe(sw::TypeBuilder<EnemyAction>& t) {
  t.Field("destination", &EnemyAction::destination);
  t.Field("wood", &EnemyAction::wood).Required();
  t.Field("bridge", &EnemyAction::bridge);
  t.Field("holePos", &EnemyAction::holePos);
}

void EnemyAction::BigAction() {
  if (!actionController->CheckEnemy()) return;
  wood->Break();
  actionController->FallEnemy();
}

}  // namespace StageA
