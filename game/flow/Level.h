#pragma once

#include <vector>

#include "flow/Stage.h"
#include "routine/Routine.h"
#include "scene/Behaviour.h"
#include "scene/Ref.h"

// A level: a row of stages walked one after another. Only the current stage's objects are aimable.
class Level : public sw::Behaviour {
  SW_TYPE(Level, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Level>& t);

  void OnCreate() override;
  // The current stage was won: on to the next one, the win panel at the final one, the next level after the last.
  void NextStage();

  int GetCurrentStage() const { return currentStage; }
  const std::vector<sw::Ref<Stage>>& GetStages() const { return stages; }

  std::vector<sw::Ref<Stage>> stages;

 private:
  void UpdateScalableObjectStatus();
  sw::Routine OnNextStage();

  int currentStage = 0;
};
