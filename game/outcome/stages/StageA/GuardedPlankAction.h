#pragma once

#include "game/outcome/stages/StageA/Wood1Action.h"

namespace StageA {

// The short plank beside a guarded bridge: it carries the player across once the stage's enemies are dead; grown
// while one still stands, that one runs at the player.
class GuardedPlankAction : public Wood1Action {
  SW_TYPE(GuardedPlankAction, Wood1Action)

  void BigAction() override;
};

}  // namespace StageA
