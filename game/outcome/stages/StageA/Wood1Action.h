#pragma once

#include "game/outcome/ActionAgent.h"
#include "platform/routine/Routine.h"

namespace StageA {

// The plank that must be grown to carry the player across.
class Wood1Action : public ActionAgent {
  SW_TYPE(Wood1Action, ActionAgent)

  static void Describe(sw::TypeBuilder<Wood1Action>& t);

  void BigAction() override;
  void SmallAction() override;

 private:
  sw::Routine CoWalk();
  sw::Routine CoFall();

  sw::Ref<sw::Transform> destination;
  sw::Ref<sw::Transform> holePos;
};

}  // namespace StageA
