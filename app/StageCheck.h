#pragma once

#include <string>
#include <vector>

#include "app/Answer.h"
#include "app/StagePlan.h"

// Holds what a stage's answers did against the level's own data: the declared answer wins; every other single press
// loses, except one step of a declared answer of several objects (which must not win alone) and an accepted answer
// (which must win); some answer loses; no answer leaves the game stuck; every answer can be played as given.
class StageCheck {
 public:
  // What does not hold, one line each; results are in plan.answers order.
  static std::vector<std::string> Violations(const StagePlan& plan, const std::vector<AnswerResult>& results);
};
