#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageB {

// A box above the enemies: either way it drops; it wins only as a grown box on enemies all shrunk.
class WoodBoxAction : public ActionAgent {
  SW_TYPE(WoodBoxAction, ActionAgent)

  static void Describe(sw::TypeBuilder<WoodBoxAction>&) {}

  bool FindsControllerOnParent() const override { return true; }
  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageB
