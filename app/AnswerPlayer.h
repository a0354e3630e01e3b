#pragma once

#include <filesystem>

#include "app/Answer.h"
#include "app/StagePlan.h"

// Plays one answer to one stage as a player would, headless, in a world of its own: the level started at the stage,
// a wait for it to settle, then each press through the laser (aim, grow or shrink) once the scaling before it has
// completed. It watches the game's events until the verdict and a little after, or until none can come any more.
class AnswerPlayer {
 public:
  static constexpr double kSettle = 0.8;          // s from the stage's start to the first aim, as the built-in player
  static constexpr double kBetweenPresses = 1.0;  // s at least from a press to the next aim
  static constexpr double kScalingLimit = 10.0;   // s a scaling may take before the next press goes ahead anyway
  static constexpr double kVerdictLimit = 10.0;   // s from the last scaling to an ended stage's verdict, at most
  static constexpr double kAfterVerdict = 3.0;    // s watched after the verdict, for its consequences
  static constexpr double kNoPress = 20.0;        // s the stage is watched when nothing is pressed

  // Throws LoadError on bad data; whatever the game does is in the result. Settings the game stores go to dataDir.
  static AnswerResult Play(const StagePlan& plan, const Answer& answer, const std::filesystem::path& dataDir);
};
