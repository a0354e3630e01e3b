#include "outcome/ActionAgent.h"

#include "flow/GameController.h"
#include "flow/GameEvents.h"
#include "outcome/ActionController.h"
#include "reflect/TypeBuilder.h"

SW_DEFINE_TYPE(ActionAgent, "ActionAgent")

void ActionAgent::Describe(sw::TypeBuilder<ActionAgent>& t) {
  t.Field("actionController", &ActionAgent::actionController);
}

void ActionAgent::SetInfo(ScaleType type) {
  if (type == ScaleType::DOWN) {
    SmallAction();
  } else if (type == ScaleType::UP) {
    BigAction();
  }
}

void ActionAgent::FindControllerOnParent() {
  sw::Transform* parent = GetTransform().GetParent();
  actionController = parent != nullptr ? parent->GetComponent<ActionController>() : nullptr;
}

void ActionAgent::EndStage() {
  const Level* level = GameController::Instance()->GetLevelObject();
  GameEvents::Emit("stage-ended",
                   {{"stage", level != nullptr ? level->GetCurrentStage() : -1}, {"isWin", actionController->isWin}});
  StartRoutine(actionController->CheckResult());
  GameController::Instance()->EndStage();
}
