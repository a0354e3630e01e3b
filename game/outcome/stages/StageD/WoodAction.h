#pragma once

#include "game/outcome/ActionAgent.h"
#include "game/scaling/WoodBox.h"

namespace StageD {

// A plank with a box on it: grown after the box was shrunk, the player slips past; shrunk, both fall.
class WoodAction : public ActionAgent {
  SW_TYPE(WoodAction, ActionAgent)

  static void Describe(sw::TypeBuilder<WoodAction>& t);

  void BigAction() override;
  void SmallAction() override;

 private:
  sw::Ref<sw::Transform> destination;
  sw::Ref<WoodBox> woodBox;
};

}  // namespace StageD
