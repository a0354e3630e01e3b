#pragma once

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"

class Level;

// The scene's binding for a stage's celebration: when the current level moves on from a stage, that stage was won,
// and its effect plays. Put one on any object of the game scene.
class StageCelebration : public sw::Behaviour {
  SW_TYPE(StageCelebration, sw::Behaviour)

  static void Describe(sw::TypeBuilder<StageCelebration>& t);

 private:
  void OnUpdate() override;

  sw::Ref<Level> level_;
  int stage_ = 0;
};
