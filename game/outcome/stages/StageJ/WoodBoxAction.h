#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageJ {

// The crate before the canister: grown, it waits for the blast to throw it; shrunk, the enemies see the player.
class WoodBoxAction : public ActionAgent {
  SW_TYPE(WoodBoxAction, ActionAgent)

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageJ
