#pragma once

#include <string>

// Identifiers the game shares: animation parameters by their hashed names, and the stored-settings key.
struct Constants {
  struct AnimatorParameter {
    static const int Run;
    static const int Idle;
    static const int Attack;
    static const int Gas;
  };
  struct GameParameters {
    static const std::string currentLevel;  // "Current Level"
  };
};
