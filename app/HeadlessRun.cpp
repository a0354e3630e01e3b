#include "HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "Autoplay.h"
#include "EventLog.h"
#include "PlayerScript.h"
#include "flow/Constants.h"
#include "flow/GameController.h"
#include "flow/GameEvents.h"
#include "input/ScriptInputSource.h"
#include "loop/World.h"
#include "reflect/LoadError.h"
#include "resources/AssetRef.h"
#include "scene/Scene.h"
#include "settings/Settings.h"

namespace {

constexpr const char* kSceneAsset = "scene/game";
constexpr double kDefaultMaxTime = 600.0;  // s of game time

std::shared_ptr<const sw::Template> LoadScene(sw::World& world) {
  std::shared_ptr<const sw::Template> scene = world.GetResources().LoadTemplateAsset(kSceneAsset);
  if (scene == nullptr) {
    throw sw::LoadError(world.GetResources().GetAssetPath(kSceneAsset).string(), "$", "the game scene file");
  }
  return scene;
}

std::vector<sw::AssetRef<sw::Template>> LoadLevelFiles(sw::World& world, const std::vector<std::string>& files) {
  std::vector<sw::AssetRef<sw::Template>> levels;
  for (const std::string& file : files) {
    levels.emplace_back(file, sw::Template::LoadFile(file, &world.GetResources()));
  }
  return levels;
}

sw::WorldOptions MakeWorldOptions(const Options& options) {
  sw::WorldOptions w;
  w.seed = options.seed.value_or(0);
  w.dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : sw::SettingsStore::DefaultDir();
  return w;
}

}  // namespace

int RunHeadless(const Options& options) {
  try {
    std::optional<PlayerScript> script;
    if (options.inputScript) script = PlayerScript::Load(*options.inputScript);
    std::unique_ptr<EventLog> events;
    if (options.eventsPath) {
      events = std::make_unique<EventLog>(*options.eventsPath);
      events->SetUntil(options.until);
    }

    sw::World world(MakeWorldOptions(options));
    bool untilReached = false;
    GameEvents::SetSink([&](std::string_view event, sw::Json fields) {
      if (events) events->Write(event, std::move(fields));
      if (options.until && event == *options.until) untilReached = true;
    });
    auto& input = world.GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("player"));

    const auto scene = LoadScene(world);
    std::vector<sw::AssetRef<sw::Template>> levelFiles = LoadLevelFiles(world, options.levelFiles);
    if (options.level) sw::Settings::SetInt(Constants::GameParameters::currentLevel, *options.level);
    world.GetScene().Load(*scene);
    if (!levelFiles.empty()) GameController::Instance()->SetLevels(std::move(levelFiles));

    std::optional<Autoplay> autoplay;
    if (options.autoplay) autoplay.emplace();
    const double maxTime = options.maxTime.value_or(kDefaultMaxTime);
    std::string reason = "max-time";
    while (world.GetClock().Now() + 1e-9 < maxTime) {
      if (script && !script->BeforeFrame(world, input)) {
        reason = "script-done";
        break;
      }
      if (autoplay) autoplay->BeforeFrame(world, input);
      world.Step();
      if (untilReached) {
        reason = "until";
        break;
      }
    }
    GameEvents::Emit("quit", {{"reason", reason}});
    GameEvents::SetSink(nullptr);
    return 0;
  } catch (const std::runtime_error& e) {  // bad data (LoadError) or an unwritable event log
    GameEvents::SetSink(nullptr);
    std::fprintf(stderr, "sizewise: %s\n", e.what());
    return 2;
  }
}

int RunCheck(const Options& options) {
  sw::WorldOptions w;
  sw::World world(w);
  int errors = 0;
  auto report = [&](const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ++errors;
  };
  try {
    // Reading the scene reads the levels it names, so their errors come out here too.
    LoadScene(world);
  } catch (const std::exception& e) {
    report(e);
  }
  for (const std::string& file : options.levelFiles) {
    try {
      sw::Template::LoadFile(file, &world.GetResources());
    } catch (const std::exception& e) {
      report(e);
    }
  }
  if (errors == 0) std::printf("sizewise: the scene and every level load\n");
  return errors == 0 ? 0 : 2;
}
