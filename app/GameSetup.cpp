#include "GameSetup.h"

#include <string>
#include <vector>

#include "flow/Constants.h"
#include "flow/GameController.h"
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

std::shared_ptr<const sw::Template> GameSetup::Start(sw::World& world, const Options& options) {
  const auto scene = LoadScene(world);
  std::vector<sw::AssetRef<sw::Template>> levels;
  for (const std::string& file : options.levelFiles) {
    levels.emplace_back(file, sw::Template::LoadFile(file, &world.GetResources()));
  }
  if (options.level) sw::Settings::SetInt(Constants::GameParameters::currentLevel, *options.level);
  world.GetScene().Load(*scene);
  if (!levels.empty()) GameController::Instance()->SetLevels(std::move(levels));
  return scene;
}
