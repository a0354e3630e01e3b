#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/scaling/ScaleType.h"
#include "platform/reflect/Json.h"

// One thing a player can do to a stage: aim at an object and grow or shrink it.
struct Press {
  std::string object;  // its id in the level file
  ScaleType type = ScaleType::UP;

  bool operator==(const Press&) const = default;
};

// Presses made one after another, each once the scaling before it has completed; none is waiting for 20 s.
struct Answer {
  std::vector<Press> presses;

  bool operator==(const Answer&) const = default;
  // "bridge0 shrink, plank0 grow", or "no press".
  std::string Text() const;
};

// What an answer did, read from the game's events.
struct AnswerResult {
  enum class Outcome { Won, Lost, Open, Stuck };

  Outcome outcome = Outcome::Open;
  bool played = true;                    // every press was made, or left out because the stage had ended
  std::vector<std::string> scaled;       // the objects that scaled, in order
  std::optional<std::string> notPlayed;  // the first press left out: the stage had ended, or its object was out of
                                         // the laser's reach after the presses before it
  bool notPlayedAsEnded = false;         // left out because the stage had ended
  bool ended = false;                    // an agent ended the stage
  bool endedAsWin = false;
  std::optional<double> verdictAfter;         // s from the last press (or the stage's start) to the next stage or the
                                              // lose panel
  std::optional<double> verdictAfterScaling;  // s from the later of the last scaling's end and the stage's end
  std::vector<std::string> enemiesKilled;
  bool playerBeaten = false;
  float playerDrop = 0.0f;            // m below the stage's point, at the lowest
  std::string stuckReason;            // why the outcome is Stuck
  std::vector<std::string> problems;  // what kept the answer from being played as given, errors the game logged

  static constexpr float kFallen = 2.0f;  // m below the stage's point: the player has fallen
  bool PlayerFell() const { return playerDrop > kFallen; }
  // "enemy0 killed, player beaten", or "" when nothing of note happened.
  std::string Consequences() const;

  sw::Json ToJson() const;
  // Throws std::runtime_error on a document ToJson() did not write.
  static AnswerResult FromJson(const sw::Json& json);
};

const char* ToText(AnswerResult::Outcome outcome);  // "won", "lost", "open", "stuck"
// "grow" or "shrink", as the input scripts say it.
const char* PressVerb(ScaleType type);
sw::Json ToJson(const Press& press);
// "2.1 s"
std::string SecondsText(double s);
