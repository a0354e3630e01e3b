#include "app/WindowedRun.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameRecorder.h"
#include "app/FrameStats.h"
#include "app/GameSetup.h"
#include "app/ScriptedPlay.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/input/CursorCapture.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/loop/Window.h"
#include "platform/loop/World.h"

namespace {

constexpr const char* kRunWithoutDisplay =
    "  to draw offscreen:        SDL_VIDEODRIVER=offscreen ./play --frames 300 --screenshot shot.png\n"
    "  to play without graphics: ./play --headless --autoplay --events -\n";
constexpr int kWarmUpFrames = 10;  // left out of the frame time: shaders and textures settling in

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A Linux desktop session has one of these; without them SDL has nothing to open a window on.
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

// Nobody sees the offscreen driver's window, nor hears it.
bool DrawsOffscreen() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// The world's screen follows the drawable, which is in pixels even where the window's size is in points.
void FollowDrawable(sw::World& world, const sw::Window& window) {
  const glm::ivec2 size = window.GetDrawableSize();
  world.GetScreen().SetSize(size.x, size.y);  // a window not yet shown has no drawable: the size stays
}

// Where the frames' input comes from. While a script plays, the devices are still drained (closing the window
// quits) but their input goes nowhere; a person's mouse is captured.
struct InputWiring {
  InputWiring(sw::World& world, sw::Window& window, bool scripted) {
    if (scripted) {
      script = &world.GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("player"));
      drained = std::make_unique<sw::SdlInputSource>();
      devices = drained.get();
    } else {
      devices = &world.GetInput().SetSource(std::make_unique<sw::SdlInputSource>());
      cursor.emplace(window, world.GetInput().GetCursor());
    }
  }

  sw::SdlInputSource* devices = nullptr;
  sw::ScriptInputSource* script = nullptr;
  std::unique_ptr<sw::SdlInputSource> drained;
  std::optional<sw::CursorCapture> cursor;
};

// The window, or null with the reason on stderr.
std::unique_ptr<sw::Window> OpenWindow() {
  if (!HasDisplay()) {
    std::fprintf(stderr, "sizewise: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n%s",
                 kRunWithoutDisplay);
    return nullptr;
  }
  try {
    return std::make_unique<sw::Window>();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "sizewise: cannot open a window: %s\n%s", e.what(), kRunWithoutDisplay);
    return nullptr;
  }
}

using SteadyClock = std::chrono::steady_clock;

struct FramesPlayed {
  int frames = 0;
  int warmUp = 0;
  SteadyClock::time_point warm;  // when the warm-up ended
  std::optional<std::string> stop;
};

// Steps the world until the play ends, the window closes or the frame count is reached.
FramesPlayed PlayFrames(const Options& options, sw::World& world, sw::Window& window, sw::GlRenderBackend& backend,
                        ScriptedPlay& play, InputWiring& input, std::optional<FrameRecorder>& recorder) {
  FramesPlayed played;
  played.warmUp = options.frames ? std::min(kWarmUpFrames, *options.frames / 2) : kWarmUpFrames;
  played.warm = SteadyClock::now();
  std::vector<sw::InputEvent> ignored;
  while (play.BeforeFrame(world, input.script)) {
    if (input.devices->IsQuitRequested()) {
      played.stop = "window-closed";
      break;
    }
    if (options.frames && played.frames >= *options.frames) {
      played.stop = "frames";
      break;
    }
    if (options.screenshot && options.frames && played.frames + 1 == *options.frames) backend.SetKeepPixels(true);
    FollowDrawable(world, window);
    world.Step();
    if (recorder) recorder->Save(backend);
    if (input.drained) {
      input.drained->Poll(world.GetClock().FrameCount(), ignored);
      ignored.clear();
    }
    if (input.cursor) input.cursor->Apply();
    if (options.frames) backend.Finish();  // so that the frame time below counts the drawing, not just its queuing
    if (++played.frames == played.warmUp) played.warm = SteadyClock::now();
  }
  return played;
}

void PrintFrameTimes(const FramesPlayed& played, const sw::GlRenderBackend& backend, const sw::Window& window) {
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - played.warm).count();
  const sw::GlRenderBackend::FrameStats& drawn = backend.GetFrameStats();
  std::printf(
      "sizewise: %d frames, %.2f ms a frame after the first %d, %dx%d px, %s\n"
      "sizewise: the last frame drew %d meshes (%d out of view), %d shadow casters, %d beams, %d particles, "
      "%d UI quads\n",
      played.frames, seconds * 1000.0 / std::max(played.frames - played.warmUp, 1), played.warmUp,
      backend.GetDrawableSize().x, backend.GetDrawableSize().y, window.GetGlVersion().c_str(), drawn.meshes,
      drawn.culled, drawn.shadowCasters, drawn.beams, drawn.particles, drawn.guiQuads);
  std::fflush(stdout);
}

}  // namespace

int RunWindowed(const Options& options) {
  std::optional<FrameRecorder> recorder;
  if (options.recordDir) {
    try {
      recorder.emplace(*options.recordDir);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "sizewise: %s\n", e.what());
      return 2;
    }
  }
  const std::unique_ptr<sw::Window> window = OpenWindow();
  if (!window) return 2;
  try {
    ScriptedPlay play(options, options.maxTime);
    sw::WorldOptions worldOptions = GameSetup::MakeWorldOptions(options);
    // A scripted run plays frame by frame as it would headless; a person plays in measured time. A recording takes
    // its frames at a fixed rate of game time, however long each one takes to draw and save.
    worldOptions.clock = play.DrivesInput() || recorder ? sw::Clock::Mode::Fixed : sw::Clock::Mode::Measured;
    sw::World world(std::move(worldOptions));
    play.Observe(world);
    if (recorder) world.GetClock().SetFixedDelta(1.0 / FrameRecorder::kFramesPerSecond);
    // The audio driver's start and the sounds, and reading and checking the scene's and the levels' files, each
    // take about as long as the renderer: all three at once, on other threads, which touch nothing the renderer
    // does. Both are taken here once it is built, in the order they ran in one after another: the device's log
    // line, then the files (which log nothing: bad data throws, and its error comes out of get()).
    const bool audible = !DrawsOffscreen();
    if (audible) world.GetAudio().BeginOpenDevice();
    std::future<GameSetup::Loaded> loading =
        std::async(std::launch::async | std::launch::deferred, [&] { return GameSetup::Load(world, options); });
    auto owned = std::make_unique<sw::GlRenderBackend>(*window);
    if (audible) world.GetAudio().OpenDevice();
    GameSetup::Loaded loaded = loading.get();
#ifdef __GLIBC__
    malloc_trim(0);  // what the loading thread freed stays with it otherwise, in an arena of its own
#endif
    sw::GlRenderBackend& backend = *owned;
    world.SetRenderBackend(std::move(owned));
    InputWiring input(world, *window, play.DrivesInput());
    const auto scene = GameSetup::Start(world, options, std::move(loaded));

    // Without a frame count any frame may be the last, so each one is kept for the screenshot. The run may end
    // before the frame count: a script, --until or --max-time.
    const bool mayEndEarly = play.DrivesInput() || options.until || options.maxTime;
    backend.SetKeepPixels(recorder || (options.screenshot && (!options.frames || mayEndEarly)));
    std::optional<FrameStats> stats;
    if (options.stats) world.SetFrameProbe(&stats.emplace());
    const FramesPlayed played = PlayFrames(options, world, *window, backend, play, input, recorder);

    if (options.frames) PrintFrameTimes(played, backend, *window);
    if (options.screenshot) backend.SaveScreenshot(*options.screenshot);
    if (recorder) {
      std::printf("sizewise: recorded %d frames at %g a second into %s\n", recorder->GetFrameCount(),
                  FrameRecorder::kFramesPerSecond, recorder->GetDir().string().c_str());
      std::fflush(stdout);
    }
    play.Finish(played.stop);
    if (stats) stats->Print(stderr);
    return 0;
  } catch (const std::exception& e) {  // bad data, a shader that does not build, an unwritable screenshot or frame
    std::fprintf(stderr, "sizewise: %s\n", e.what());
    return 2;
  }
}
