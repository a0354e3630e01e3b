#pragma once

#include <string>
#include <vector>

#include "app/Answer.h"
#include "app/LevelPlan.h"
#include "app/Options.h"
#include "app/StagePlan.h"

// One puzzle stage's answers, what each did, and what does not hold.
struct SolvedStage {
  StagePlan plan;
  std::vector<AnswerResult> results;  // in plan.answers order
  std::vector<std::string> violations;
};

struct Solution {
  std::vector<LevelPlan> levels;
  std::vector<SolvedStage> stages;  // level by level
  int answers = 0;                  // answers played
  int processes = 0;                // played at once
  double seconds = 0.0;             // of wall time

  bool Holds() const;
};

// The maker's check of levels: plays every answer a player can give to every puzzle stage, each from the stage's
// start in a fresh world of its own process, and checks the outcomes against the level's data (StageCheck).
class Solver {
 public:
  explicit Solver(int processes) : processes_(processes) {}

  // Throws LoadError on bad data, std::runtime_error when it cannot start its processes.
  Solution Solve(const std::vector<LevelSource>& levels) const;

 private:
  int processes_;
};

// The command line's --solve: 0 when every check holds, 1 when one does not, 2 on bad data or a bad --level.
int RunSolve(const Options& options);
