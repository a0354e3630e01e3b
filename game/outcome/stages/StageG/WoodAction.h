#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageG {

// A plank over a chasm: grown, the player walks across; shrunk, plank and player fall.
class WoodAction : public ActionAgent {
  SW_TYPE(WoodAction, ActionAgent)

  static void Describe(sw::TypeBuilder<WoodAction>& t);

  void BigAction() override;
  void SmallAction() override;

 private:
  sw::Ref<sw::Transform> destination;
  sw::Ref<sw::Transform> holePos;
};

}  // namespace StageG
