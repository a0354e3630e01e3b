/*
 * Links a stage's reactions to its judge. The judge comes from the data or, for agents that ask
 * for it, from the parent object; a scaling then arrives as SmallAction or BigAction, and EndStage
 * reports the outcome and hands the agent to the judge for the verdict.
 */
#include "game/outcome/ActionAgent.h"

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(ActionAgent, "ActionAgent")

namespace {

ActionController* ControllerOnParent(const sw::Component& agent) {
  const sw::Transform* parent = agent.GetTransform().GetParent();
  return parent != nullptr ? parent->GetComponent<ActionController>() : nullptr;
}

}  // namespace

void ActionAgent::Describe(sw::TypeBuilder<ActionAgent>& t) {
  t.Field("actionController", &ActionAgent::actionController);
  t.Check(+[](const ActionAgent& a, sw::ReadContext& ctx) {
    if (a.FindsControllerOnParent()) {
      if (ControllerOnParent(a) == nullptr) {
        ctx.Fail("an agent on a child of its judge: " + a.GetType().GetName() +
                 " finds its ActionController on its parent object, which has none");
      }
    } else if (!a.actionController) {
      sw::ReadContext::Scope at(ctx, "actionController");
      ctx.Fail("a reference to the stage's judge: " + a.GetType().GetName() + ".actionController must be set");
    }
  });
}

// Looks at the parent itself instead of the member, so the answer does not depend on OnCreate
// having run; the judge's own data check uses it.
const ActionController* ActionAgent::GetJudge() const {
  return FindsControllerOnParent() ? ControllerOnParent(*this) : actionController.Get();
}

void ActionAgent::OnCreate() {
  if (FindsControllerOnParent()) actionController = ControllerOnParent(*this);
}

// NONE starts neither action.
void ActionAgent::SetInfo(ScaleType type) {
  if (type == ScaleType::DOWN) {
    SmallAction();
  } else if (type == ScaleType::UP) {
    BigAction();
  }
}

// An ended judge makes this do nothing, so the event is sent before the judge is marked as ended.
// It carries isWin as it stands now, which means a win has to be set before this call to be
// reported. Without a level the stage is given as -1.
void ActionAgent::EndStage() {
  if (actionController->IsEnded()) return;
  const Level* level = GameController::Instance()->GetLevelObject();
  GameEvents::Emit("stage-ended",
                   {{"stage", level != nullptr ? level->GetCurrentStage() : -1}, {"isWin", actionController->isWin}});
  actionController->EndStage(*this);
}
