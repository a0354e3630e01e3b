/*
 * Takes a level through its stages. A won stage starts a routine that raises currentStage, pauses,
 * makes the new stage's objects aimable and sends the player there; past the last stage it hands
 * over to the GameController. Each change of currentStage must be followed by
 * UpdateScalableObjectStatus, as the objects' tags do not follow the index by themselves.
 */
#include "game/flow/Level.h"

#include <algorithm>

#include "core/utils/WaitUtils.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "game/ui/UIMainManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/TreeBuilder.h"

SW_DEFINE_TYPE(Level, "Level")

using Tovrek::Core::Runtime::Utils::WaitUtils;

void Level::Describe(sw::TypeBuilder<Level>& t) {
  t.Field("stages", &Level::stages);
  t.Check(+[](const Level& level, sw::ReadContext& ctx) {
    sw::ReadContext::Scope at(ctx, "stages");
    if (level.stages.empty()) ctx.Fail("at least one stage");
    for (size_t i = 0; i < level.stages.size(); ++i) {
      sw::ReadContext::Scope entry(ctx, i);
      if (!level.stages[i]) ctx.Fail("a reference to a stage");
    }
    // A judge no stage names never becomes current: its objects could never be aimed.
    for (const ActionController* judge : level.GetGameObject().GetComponentsInChildren<ActionController>(true)) {
      // The loop above refuses empty references, which lets this test dereference each stage.
      const bool named = std::any_of(level.stages.begin(), level.stages.end(),
                                     [&](const sw::Ref<Stage>& stage) { return stage->actionController == judge; });
      if (!named) {
        ctx.Fail("a stage for every judge (the ActionController on \"" + judge->GetName() +
                 "\" is the actionController of no stage)");
      }
    }
  });
}

// Builds the template's objects only to read the Level on the first root. No root, or no Level on
// it, counts as 0 stages.
int Level::CountStages(const sw::Template& level, sw::Resources* resources) {
  const sw::TreeBuilder::Built built = sw::TreeBuilder::BuildTemplate(level, resources);
  const Level* root = built.roots.empty() ? nullptr : built.roots.front()->GetComponent<Level>();
  return root != nullptr ? static_cast<int>(root->stages.size()) : 0;
}

void Level::OnCreate() {
  currentStage = 0;
  UpdateScalableObjectStatus();
  GameEvents::Emit("stage-current", {{"stage", currentStage}});
}

// Goes through the whole row, so it serves a jump to any stage as well as a single step. With
// three stages and currentStage 1, stages 0 and 2 are switched off.
void Level::UpdateScalableObjectStatus() {
  for (size_t i = 0; i < stages.size(); ++i) {
    if (stages[i]->actionController)
      stages[i]->actionController->SetActiveScalableObjects(static_cast<int>(i) == currentStage);
  }
}

void Level::NextStage() { StartRoutine(OnNextStage()); }

sw::Routine Level::OnNextStage() {
  // Raised before the pause, so StageCelebration can notice the won stage while the player still
  // stands there.
  ++currentStage;
  if (currentStage >= static_cast<int>(stages.size())) {
    // NextLevel stops this level's routines and destroys its object, so nothing of the level may
    // be used after it.
    GameController::Instance()->NextLevel();
    co_return;
  }
  co_await WaitUtils::Wait0p5Sec();
  UpdateScalableObjectStatus();
  GameEvents::Emit("stage-current", {{"stage", currentStage}});
  const Stage& stage = *stages[static_cast<size_t>(currentStage)];
  GameController::Instance()->MovePlayerToNextStage(stage.PlayerPos().GetPosition());
  // The final mark decides, not the place in the row: a last stage without it shows no panel here.
  if (stage.IsFinal()) co_await ShowWinPanelAfterArrival();
}

// The stage is used as an index without a test; LoadLevel checks the range before it calls.
void Level::StartAt(int stage) {
  currentStage = stage;
  UpdateScalableObjectStatus();
  GameEvents::Emit("stage-current", {{"stage", currentStage}});
  if (stages[static_cast<size_t>(currentStage)]->IsFinal()) StartRoutine(ShowWinPanelAfterArrival());
}

sw::Routine Level::ShowWinPanelAfterArrival() {
  // A fixed wait, not a watch on the arrival: a change to the length or speed of the walk has to
  // be weighed against it.
  co_await WaitUtils::Wait4Secs();
  UIMainManager::Instance()->winPanel->ShowPanel();
}
