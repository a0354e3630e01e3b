#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/loop/World.h"
#include "platform/resources/AssetRef.h"
#include "platform/scene/Template.h"

// What a windowed and a headless run share: the world's options and the game loaded into it.
class GameSetup {
 public:
  // The seed and the stored settings' folder from the command line.
  static sw::WorldOptions MakeWorldOptions(const Options& options);
  // The game scene file; throws sw::LoadError when it is missing or bad.
  static std::shared_ptr<const sw::Template> LoadScene(sw::World& world);
  // A level file from the command line; throws sw::LoadError when it is bad or not a level.
  static std::shared_ptr<const sw::Template> LoadLevelFile(sw::World& world, const std::string& file);
  // The same for a level's JSON, read from `file`.
  static std::shared_ptr<const sw::Template> LoadLevel(sw::World& world, sw::Json data, const std::string& file);
  // The hand overlay's settings from the command line, before the scene starts (Start also makes the world's mouse
  // play a finger while the hand is shown, so that its clicks show as taps).
  static void ApplyHandSettings(const Options& options);
  // The game scene's template and the command line's level files, read and checked: every error of their data is
  // thrown here (sw::LoadError is a std::runtime_error). It touches nothing of the world but its resource folder and
  // the objects it builds off-scene to check them, so a window may build its renderer meanwhile.
  struct Loaded {
    std::shared_ptr<const sw::Template> scene;
    std::vector<sw::AssetRef<sw::Template>> levels;  // empty: the scene's own
  };
  static Loaded Load(sw::World& world, const Options& options);
  // Loads the game scene with the command line's level files, start level and stage, and hand settings. Returns the
  // scene's template, which must live as long as the run. Bad data throws (sw::LoadError is a std::runtime_error), a
  // stage the level does not have throws UsageError.
  static std::shared_ptr<const sw::Template> Start(sw::World& world, const Options& options);
  // The same with what Load read.
  static std::shared_ptr<const sw::Template> Start(sw::World& world, const Options& options, Loaded loaded);
};
