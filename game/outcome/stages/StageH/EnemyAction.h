#pragma once

#include "game/outcome/ActionAgent.h"

namespace StageH {

// An enemy that must be left alone: whether grown or shrunk, it sees the player and they all run at him.
class EnemyAction : public ActionAgent {
  SW_TYPE(EnemyAction, ActionAgent)

  void BigAction() override;
  void SmallAction() override;
};

}  // namespace StageH
