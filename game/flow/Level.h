#pragma once

#include <vector>

#include "game/flow/Stage.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace sw {
class Resources;
class Template;
}  // namespace sw

// A level: a row of stages walked one after another. Only the current stage's objects are aimable.
class Level : public sw::Behaviour {
  SW_TYPE(Level, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Level>& t);

  void OnCreate() override;
  // The current stage was won: on to the next one, the win panel at the final one, the next level after the last.
  void NextStage();
  // Starts at a later stage, the earlier ones counted as won: its objects aimable, the win panel shown as on arrival
  // when it is the final one. The player is placed by the caller.
  void StartAt(int stage);

  int GetCurrentStage() const { return currentStage; }
  // How many stages a level template has, read without putting it into a scene.
  static int CountStages(const sw::Template& level, sw::Resources* resources);
  const std::vector<sw::Ref<Stage>>& GetStages() const { return stages; }

  std::vector<sw::Ref<Stage>> stages;

 private:
  void UpdateScalableObjectStatus();
  sw::Routine OnNextStage();
  sw::Routine ShowWinPanelAfterArrival();

  int currentStage = 0;
};
