#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "game/GameTypes.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/loop/Window.h"
#include "platform/loop/World.h"

namespace {

// A level's whole frame at a phone's 1080 x 1920 on the GLES 3 backend, waiting for the drawing to finish. Needs a
// GL context: run it under SDL_VIDEODRIVER=offscreen (LIBGL_ALWAYS_SOFTWARE=1 for the software rasteriser).
// worstStartMs is the slowest of the first frames after the backend is made, which pay for anything done lazily.
void BM_LevelFrame(benchmark::State& state) {
  RegisterGameTypes();
  sw::WindowOptions windowOptions;
  windowOptions.size = {1080, 1920};
  windowOptions.hidden = true;
  windowOptions.vsync = false;
  sw::Window window(windowOptions);
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "sizewise-level-frame-bench";
  std::filesystem::remove_all(dataDir);
  Options options;
  options.level = static_cast<int>(state.range(0));
  options.dataDir = dataDir.string();
  sw::World world(GameSetup::MakeWorldOptions(options));
  auto owned = std::make_unique<sw::GlRenderBackend>(window);
  sw::GlRenderBackend& backend = *owned;
  world.SetRenderBackend(std::move(owned));
  const auto scene = GameSetup::Start(world, options);
  using Clock = std::chrono::steady_clock;
  double worstStart = 0.0;
  for (int i = 0; i < 120; ++i) {  // the level loads and its camera settles
    const Clock::time_point begin = Clock::now();
    world.Step();
    backend.Finish();
    if (i > 0)
      worstStart = std::max(worstStart, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
  }
  for (auto _ : state) {
    world.Step();
    backend.Finish();
  }
  const sw::GlRenderBackend::FrameStats& drawn = backend.GetFrameStats();
  state.counters["meshes"] = drawn.meshes;
  state.counters["worstStartMs"] = worstStart;
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LevelFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
