#pragma once

#include "app/PlayerScript.h"

namespace sw {
class ScriptInputSource;
class World;
}  // namespace sw

// A built-in player: at each stage with a judge it aims at the expected objects and scales them the
// expected way, through the same input a person uses; on the win panel it presses the button.
class Autoplay {
 public:
  void BeforeFrame(sw::World& world, sw::ScriptInputSource& input);

 private:
  PlayerScript script_;
  int levelId_ = 0;  // the level (instance id: a reloaded level is a new one) and stage the answers were queued for
  int stage_ = -1;
};
