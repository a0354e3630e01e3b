#include "app/HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/FrameStats.h"
#include "app/GameSetup.h"
#include "app/ScriptedPlay.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/loop/World.h"
#include "platform/scene/Template.h"

namespace {

constexpr double kDefaultMaxTime = 600.0;  // s of game time

}  // namespace

int RunHeadless(const Options& options) {
  try {
    ScriptedPlay play(options, options.maxTime.value_or(kDefaultMaxTime));
    sw::World world(GameSetup::MakeWorldOptions(options));
    play.Observe(world);
    world.GetAudio().BeginMakingBank();  // while the level loads, not in the frame of the first sound
    auto& input = world.GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("player"));
    const auto scene = GameSetup::Start(world, options);
    std::optional<FrameStats> stats;
    if (options.stats) world.SetFrameProbe(&stats.emplace());
    while (play.BeforeFrame(world, &input)) world.Step();
    play.Finish();
    if (stats) stats->Print(stderr);
    return 0;
  } catch (const std::exception& e) {  // bad data (LoadError), an unwritable event log, as a window's run does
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
      GameSetup::LoadLevelFile(world, file);
    } catch (const std::exception& e) {
      report(e);
    }
  }
  if (errors == 0) std::printf("sizewise: the scene and every level load\n");
  return errors == 0 ? 0 : 2;
}
