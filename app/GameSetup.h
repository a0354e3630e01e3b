#pragma once

#include <memory>

#include "Options.h"
#include "loop/World.h"
#include "scene/Template.h"

// What a windowed and a headless run share: the world's options and the game loaded into it.
class GameSetup {
 public:
  // The seed and the stored settings' folder from the command line.
  static sw::WorldOptions MakeWorldOptions(const Options& options);
  // The game scene file; throws sw::LoadError when it is missing or bad.
  static std::shared_ptr<const sw::Template> LoadScene(sw::World& world);
  // Loads the game scene with the command line's level files and start level. Returns the scene's template, which
  // must live as long as the run. Bad data throws (sw::LoadError is a std::runtime_error).
  static std::shared_ptr<const sw::Template> Start(sw::World& world, const Options& options);
};
