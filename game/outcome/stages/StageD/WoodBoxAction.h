#pragma once

#include "game/outcome/ActionAgent.h"
#include "game/scaling/WoodBox.h"

namespace StageD {

// The box on the plank: grown, its weight breaks the plank; shrunk after the plank was grown, the player slips past.
class WoodBoxAction : public ActionAgent {
  SW_TYPE(WoodBoxAction, ActionAgent)

  static void Describe(sw::TypeBuilder<WoodBoxAction>& t);

  bool FindsControllerOnParent() const override { return true; }
  void BigAction() override;
  void SmallAction() override;

 private:
  sw::Ref<sw::Transform> destination;
  sw::Ref<WoodBox> woodBox;
};

}  // namespace StageD
