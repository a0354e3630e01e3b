/*
 * Turns the command line's options into a game ready to run. Load reads and checks the scene and
 * level files, and Start puts them into the world: hand settings, scene, level list, then stage
 * and level. The GameController is fetched after the scene is loaded, and everything later in
 * Start goes through it or the stored settings. Faults in the data leave as LoadError, a stage out
 * of range as UsageError.
 */
#include "app/GameSetup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/aids/HandController.h"
#include "game/flow/Constants.h"
#include "game/flow/GameController.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/AssetRef.h"
#include "platform/scene/Scene.h"
#include "platform/settings/Settings.h"

namespace {

constexpr const char* kSceneAsset = "scene/game";

}  // namespace

sw::WorldOptions GameSetup::MakeWorldOptions(const Options& options) {
  sw::WorldOptions w;
  w.seed = options.seed.value_or(0);
  w.dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : sw::SettingsStore::DefaultDir();
  return w;
}

std::shared_ptr<const sw::Template> GameSetup::LoadScene(sw::World& world) {
  std::shared_ptr<const sw::Template> scene = world.GetResources().LoadTemplateAsset(kSceneAsset);
  // A null template becomes an exception that names the file, so callers can use the result
  // unchecked.
  if (scene == nullptr) {
    throw sw::LoadError(world.GetResources().GetAssetPath(kSceneAsset).string(), "$", "the game scene file");
  }
  return scene;
}

namespace {

// Whether a node's components name a Level, in either of the two forms a node may list them.
bool NamesLevel(const sw::Json& node) {
  // The forms are {"Level": ...} and [{"Level": ...}, ...]. No components, or components of
  // another kind, count as no Level.
  const auto components = node.find("components");
  if (components == node.end()) return false;
  if (components->is_object()) return components->contains("Level");
  if (!components->is_array()) return false;
  return std::any_of(components->begin(), components->end(),
                     [](const sw::Json& entry) { return entry.is_object() && entry.contains("Level"); });
}

}  // namespace

std::shared_ptr<const sw::Template> GameSetup::LoadLevelFile(sw::World& world, const std::string& file) {
  return LoadLevel(world, sw::JsonReader::ReadFile(file), file);
}

std::shared_ptr<const sw::Template> GameSetup::LoadLevel(sw::World& world, sw::Json data, const std::string& file) {
  // Said before the objects inside are checked, so that a part given as a level is told so, not what it lacks.
  const sw::Json* root = data.is_object() && data.contains("root") ? &data["root"] : nullptr;
  // A root with a "template" passes here, because its own components need not be the whole of it;
  // the check on the built template below decides. So does data without a root object.
  if (root != nullptr && root->is_object() && !root->contains("template") && !NamesLevel(*root)) {
    throw sw::LoadError(file, "$.root.components", "a Level component on the root: a level file, not a part");
  }
  // The data is moved away here, and root points into it, so root must not be used from here on.
  // The template is named after the file without folder and extension: "levels/a.json" gives "a".
  std::shared_ptr<const sw::Template> level =
      sw::Template::FromJson(std::move(data), file, &world.GetResources(), std::filesystem::path(file).stem().string());
  if (!GameController::IsLevelTemplate(*level)) {
    // With a single root the error points at its components, otherwise at the whole document.
    throw sw::LoadError(file, level->HasSingleRoot() ? "$.root.components" : "$",
                        "a Level component on the root: a level file, not a part or a scene");
  }
  return level;
}

// These are static fields, shared by the whole process and not tied to a world. The reset comes
// first so that the options have the last word; without --hand-type the index is 1.
void GameSetup::ApplyHandSettings(const Options& options) {
  HandController::ResetSettings();
  HandController::isShowHand = options.showHand;
  HandController::isHandFollowMouse = options.handFollowMouse;
  HandController::handTypeIndex = options.handType.value_or(1);
  HandController::isHandShadow = options.handShadow;
  HandController::isFrame16x9 = options.frame16x9;
}

GameSetup::Loaded GameSetup::Load(sw::World& world, const Options& options) {
  Loaded loaded;
  loaded.scene = LoadScene(world);
  // The levels keep the command line's order, each under its path as the asset's name. The first
  // bad file throws and ends the reading.
  for (const std::string& file : options.levelFiles) {
    loaded.levels.emplace_back(file, LoadLevelFile(world, file));
  }
  return loaded;
}

std::shared_ptr<const sw::Template> GameSetup::Start(sw::World& world, const Options& options) {
  return Start(world, options, Load(world, options));
}

std::shared_ptr<const sw::Template> GameSetup::Start(sw::World& world, const Options& options, Loaded loaded) {
  const std::shared_ptr<const sw::Template> scene = std::move(loaded.scene);
  std::vector<sw::AssetRef<sw::Template>> levels = std::move(loaded.levels);
  ApplyHandSettings(options);
  // So that a click shows as a tap of the hand.
  world.GetInput().SetSimulateFingersWithMouse(options.showHand);
  world.GetScene().Load(*scene);
  GameController& game = *GameController::Instance();
  // Without level files the scene's own list stays.
  if (!levels.empty()) game.SetLevels(std::move(levels));
  // The level is stored once the stage is known to be there, so that a refused run changes nothing.
  if (options.stage) {
    const int levelCount = static_cast<int>(game.GetLevels().size());
    // The level number wraps round the list: --level 30 with 24 levels checks the stage against
    // level 6. Without --level it is the level the game would load by itself.
    const int index = options.level ? *options.level % levelCount : game.GetLevelToLoad();
    const sw::AssetRef<sw::Template>& level = game.GetLevels()[static_cast<size_t>(index)];
    const int count = Level::CountStages(*level, &world.GetResources());
    // Stages count from 0, so a level with 3 takes 0 to 2.
    if (*options.stage >= count) {
      throw UsageError("--stage " + std::to_string(*options.stage) + ": level " + std::to_string(index) + " (\"" +
                       level->GetName() + "\") has stages 0 to " + std::to_string(count - 1));
    }
    game.StartAtStage(*options.stage);
  }
  // Stored as given, not wrapped; without --level the stored setting is left alone.
  if (options.level) sw::Settings::SetInt(Constants::GameParameters::currentLevel, *options.level);
  return scene;
}
