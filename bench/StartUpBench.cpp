// What every run does before its first frame: reading the game scene and checking it with every level it names
// (GameSetup::Load), on a fresh world each time as a new process would.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "game/GameTypes.h"
#include "platform/loop/World.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
  RegisterGameTypes();
  Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / "sizewise-start-up-bench").string();
  for (auto _ : state) {
    sw::World world(GameSetup::MakeWorldOptions(options));
    const GameSetup::Loaded loaded = GameSetup::Load(world, options);
    benchmark::DoNotOptimize(loaded.scene.get());
  }
  std::filesystem::remove_all(options.dataDir.value());
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
