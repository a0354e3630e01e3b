#include "GameSetup.h"

#include <string>
#include <vector>

#include "aids/HandController.h"
#include "flow/Constants.h"
#include "flow/GameController.h"
#include "input/Fingers.h"
#include "reflect/LoadError.h"
#include "resources/AssetRef.h"
#include "scene/Scene.h"
#include "settings/Settings.h"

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
  if (scene == nullptr) {
    throw sw::LoadError(world.GetResources().GetAssetPath(kSceneAsset).string(), "$", "the game scene file");
  }
  return scene;
}

void GameSetup::ApplyHandSettings(const Options& options) {
  HandController::ResetSettings();
  HandController::isShowHand = options.showHand;
  HandController::isHandFollowMouse = options.handFollowMouse;
  HandController::handTypeIndex = options.handType.value_or(1);
  HandController::isHandShadow = options.handShadow;
  HandController::isFrame16x9 = options.frame16x9;
  // So that a click shows as a tap of the hand.
  sw::Fingers::SetSimulateFingersWithMouse(options.showHand);
}

std::shared_ptr<const sw::Template> GameSetup::Start(sw::World& world, const Options& options) {
  const auto scene = LoadScene(world);
  std::vector<sw::AssetRef<sw::Template>> levels;
  for (const std::string& file : options.levelFiles) {
    levels.emplace_back(file, sw::Template::LoadFile(file, &world.GetResources()));
  }
  if (options.level) sw::Settings::SetInt(Constants::GameParameters::currentLevel, *options.level);
  ApplyHandSettings(options);
  world.GetScene().Load(*scene);
  if (!levels.empty()) GameController::Instance()->SetLevels(std::move(levels));
  return scene;
}
