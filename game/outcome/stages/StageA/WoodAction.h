#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageA {

// The bridge an enemy stands on: grown, the enemy still comes for the player; shrunk, bridge and enemy fall.
class WoodAction : public ActionAgent {
  SW_TYPE(WoodAction, ActionAgent)

  static void Describe(sw::TypeBuilder<WoodAction>&) {}

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageA
