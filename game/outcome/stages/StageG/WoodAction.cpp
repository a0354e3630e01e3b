/*
 * Decides the stage on a single scaling, with no condition on other objects. The player is sent
 * off within the reaction itself, without the wait that StageA::Wood1Action puts first, and the
 * verdict is set before the stage ends.
 */
#include "game/outcome/stages/StageG/WoodAction.h"

#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

namespace StageG {

SW_DEFINE_TYPE(WoodAction, "StageG.WoodAction")

void WoodAction::Describe(sw::TypeBuilder<WoodAction>& t) {
  t.Field("destination", &WoodAction::destination).Required();
  t.Field("holePos", &WoodAction::holePos).Required();
}

void WoodAction::BigAction() {
  sw::Log::Info("Nguoi choi di qua van go");
  actionController->PlayerWalkThroughWoodPlank(destination->GetPosition());
  actionController->isWin = true;
  EndStage();
}

void WoodAction::SmallAction() {
  sw::Log::Info("ca van go roi xong vuc");
  // Drops only planks that were scaled, which this one just was.
  actionController->FallWood();
  actionController->PlayerMoveToHole(holePos->GetPosition());
  actionController->isWin = false;
  EndStage();
}

}  // namespace StageG
