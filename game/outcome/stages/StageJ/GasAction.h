#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageJ {

// A canister behind a box: grown, its burst throws a grown box into the enemies; otherwise they attack.
class GasAction : public ActionAgent {
  SW_TYPE(GasAction, ActionAgent)

  static void Describe(sw::TypeBuilder<GasAction>&) {}

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageJ
