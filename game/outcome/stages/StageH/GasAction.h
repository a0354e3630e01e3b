#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageH {

// A canister among the enemies: grown, its burst blows them away; shrunk, it bursts harmlessly and they attack.
class GasAction : public ActionAgent {
  SW_TYPE(GasAction, ActionAgent)

  static void Describe(sw::TypeBuilder<GasAction>&) {}

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageH
