#include "HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "Autoplay.h"
#include "EventLog.h"
#include "GameSetup.h"
#include "PlayerScript.h"
#include "flow/GameEvents.h"
#include "input/ScriptInputSource.h"
#include "loop/World.h"
#include "scene/Template.h"

namespace {

constexpr double kDefaultMaxTime = 600.0;  // s of game time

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

    sw::World world(GameSetup::MakeWorldOptions(options));
    bool untilReached = false;
    GameEvents::SetSink([&](std::string_view event, sw::Json fields) {
      if (events) events->Write(event, std::move(fields));
      if (options.until && event == *options.until) untilReached = true;
    });
    auto& input = world.GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("player"));

    const auto scene = GameSetup::Start(world, options);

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
    GameSetup::LoadScene(world);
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
