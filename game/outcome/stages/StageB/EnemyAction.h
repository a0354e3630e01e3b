#pragma once

#include "outcome/ActionAgent.h"

namespace StageB {

// An enemy under the hanging crate: shrunk it is ready for the drop; grown, it sees the player and runs at him.
class EnemyAction : public ActionAgent {
  SW_TYPE(EnemyAction, ActionAgent)

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageB
