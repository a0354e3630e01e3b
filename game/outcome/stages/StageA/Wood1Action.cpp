/*
 * Settles the verdict and ends the stage at once, while the player's movement follows later from a
 * routine. Both routines wait first, so the walk or the fall begins after EndStage has been
 * called.
 */
#include "game/outcome/stages/StageA/Wood1Action.h"

#include "core/utils/WaitUtils.h"
#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

namespace StageA {

using Tovrek::Core::Runtime::Utils::WaitUtils;

SW_DEFINE_TYPE(Wood1Action, "StageA.Wood1Action")

void Wood1Action::Describe(sw::TypeBuilder<Wood1Action>& t) {
  t.Field("destination", &Wood1Action::destination).Required();
  t.Field("holePos", &Wood1Action::holePos).Required();
}

void Wood1Action::BigAction() {
  actionController->isWin = true;
  StartRoutine(CoWalk());
  EndStage();
}

void Wood1Action::SmallAction() {
  // Drops the plank right away; the player goes to the hole only after the wait in CoFall.
  actionController->FallWood();
  actionController->isWin = false;
  StartRoutine(CoFall());
  EndStage();
}

sw::Routine Wood1Action::CoWalk() {
  co_await WaitUtils::Wait2Secs();
  actionController->PlayerWalkThroughWoodPlank(destination->GetPosition());
}

sw::Routine Wood1Action::CoFall() {
  co_await WaitUtils::Wait2Secs();
  actionController->PlayerMoveToHole(holePos->GetPosition());
}

}  // namespace StageA
