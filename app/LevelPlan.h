#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/StagePlan.h"

// A level as the solver sees it: its name and its puzzle stages.
struct LevelPlan {
  LevelSource source;
  int level = 0;  // the built-in level's index, or the file's place on the command line
  std::string name;
  std::string id;  // "levels/level1", or the file's path
  std::vector<StagePlan> stages;

  // Plays the level's first frame in a world of its own, whose stored settings (if any are written) go to dataDir,
  // and reads its puzzle stages. Throws LoadError on bad data.
  static LevelPlan Read(const LevelSource& source, int index, const std::filesystem::path& dataDir);
  // The number of built-in levels; throws LoadError when the game scene is bad.
  static int CountBuiltInLevels();
};
