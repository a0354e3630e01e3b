#pragma once

#include "game/outcome/stages/StageH/EnemyAction.h"

namespace StageB {

// An enemy under the hanging crate: shrunk it is ready for the drop; grown, it sees the player and runs at him.
class EnemyAction : public StageH::EnemyAction {
  SW_TYPE(EnemyAction, StageH::EnemyAction)

  void SmallAction() override {}  // shrunk, it waits for the crate: the stage stays open
};

}  // namespace StageB
