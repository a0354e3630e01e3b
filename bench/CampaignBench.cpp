// The headless campaign as the command line runs it (--headless --autoplay from level 0): 60 s of game time a
// repetition, the built-in player answering every stage. realtime_x is game time over wall time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "game/GameTypes.h"

namespace {

constexpr double kGameSeconds = 60.0;

void BM_HeadlessCampaign60s(benchmark::State& state) {
  RegisterGameTypes();
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "sizewise-campaign-bench";
  Options options;
  options.mode = Options::Mode::Headless;
  options.autoplay = true;
  options.level = 0;
  options.maxTime = kGameSeconds;
  options.dataDir = data.string();
  double wall = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    if (RunHeadless(options) != 0) state.SkipWithError("the headless run failed");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::filesystem::remove_all(data);
  state.counters["realtime_x"] = kGameSeconds * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_HeadlessCampaign60s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
