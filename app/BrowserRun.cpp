#include "app/BrowserRun.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptedPlay.h"
#include "app/UrlOptions.h"
#include "game/flow/GameEvents.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/input/CursorCapture.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/loop/Window.h"
#include "platform/loop/World.h"
#include "platform/scene/Template.h"

namespace {

constexpr const char* kDataDir = "/data";  // the page keeps this folder's settings in its local storage
constexpr int kFrameTimeWindow = 600;      // frames a frame-time event sums up

// The running game lives as long as the page: the browser calls Frame() after main has returned.
struct BrowserGame {
  explicit BrowserGame(Options o) : options(std::move(o)), play(options, std::nullopt) {}

  Options options;
  ScriptedPlay play;
  std::unique_ptr<sw::Window> window;
  std::unique_ptr<sw::World> world;
  sw::ScriptInputSource* script = nullptr;
  std::unique_ptr<sw::SdlInputSource> drained;  // the devices while a script plays
  std::optional<sw::CursorCapture> cursor;
  std::shared_ptr<const sw::Template> scene;
  std::vector<sw::InputEvent> ignored;
  bool hidden = false;
  bool resumed = false;    // the first frame after a pause: its interval is the pause
  double lastStart = 0.0;  // ms
  double frameMsSum = 0.0;
  double frameMsMax = 0.0;
  double intervalMsSum = 0.0;
  int framesSummed = 0;
};

BrowserGame* game = nullptr;

// What the page offers the game (index.html).
// clang-format off
EM_JS(void, sw_page_show_error, (const char* text), {
  if (Module.showError) Module.showError(UTF8ToString(text));
});
EM_JS(void, sw_page_first_frame, (), {
  if (Module.firstFrame) Module.firstFrame();
});
// A touch screen has no cursor to capture: the page's pointer lock is for a mouse.
EM_JS(int, sw_page_has_mouse, (), { return window.matchMedia && window.matchMedia("(any-hover: hover)").matches; });
// clang-format on

void ShowError(const std::string& text) {
  std::fprintf(stderr, "sizewise: %s\n", text.c_str());
  sw_page_show_error(text.c_str());
}

void FollowDrawable(sw::World& world, const sw::Window& window) {
  const glm::ivec2 size = window.GetDrawableSize();
  world.GetScreen().SetSize(size.x, size.y);  // a window not yet shown has no drawable: the size stays
}

void Stop(const std::string& error) {
  emscripten_cancel_main_loop();
  ShowError(error);
}

double Hundredths(double ms) { return std::round(ms * 100.0) / 100.0; }

// What a frame costs the page (the step, the drawing queued) and how often the browser asks for one.
void CountFrameTime(BrowserGame& g, double start, double ms) {
  g.frameMsSum += ms;
  g.frameMsMax = std::max(g.frameMsMax, ms);
  g.intervalMsSum += start - g.lastStart;
  if (++g.framesSummed < kFrameTimeWindow) return;
  GameEvents::Emit("frame-time", {{"frames", g.framesSummed},
                                  {"stepMs", Hundredths(g.frameMsSum / g.framesSummed)},
                                  {"maxStepMs", Hundredths(g.frameMsMax)},
                                  {"intervalMs", Hundredths(g.intervalMsSum / g.framesSummed)}});
  g.frameMsSum = g.frameMsMax = g.intervalMsSum = 0.0;
  g.framesSummed = 0;
}

void Frame(void* arg) {
  BrowserGame& g = *static_cast<BrowserGame*>(arg);
  try {
    if (!g.play.BeforeFrame(*g.world, g.script)) {
      g.play.Finish();
      emscripten_cancel_main_loop();
      return;
    }
    FollowDrawable(*g.world, *g.window);
    const double start = emscripten_get_now();
    g.world->Step();
    const double ms = emscripten_get_now() - start;
    if (g.drained) {
      g.drained->Poll(g.world->GetClock().FrameCount(), g.ignored);
      g.ignored.clear();
    }
    if (g.cursor) g.cursor->Apply();
    if (g.world->GetClock().FrameCount() == 1) {
      // The browser's clock counts from the page's start.
      GameEvents::Emit("first-frame", {{"pageMs", std::round(start + ms)}});
      sw_page_first_frame();
    } else if (!g.resumed) {
      CountFrameTime(g, start, ms);
    }
    g.resumed = false;
    g.lastStart = start;
  } catch (const std::exception& e) {  // what the engine does not catch at its own boundaries ends the game
    Stop(e.what());
  }
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (game == nullptr || static_cast<bool>(event->hidden) == game->hidden) return EM_FALSE;
  game->hidden = event->hidden;
  if (game->hidden) {
    emscripten_pause_main_loop();
    GameEvents::Emit("pause", {{"reason", "hidden"}});
  } else {
    GameEvents::Emit("resume");
    game->resumed = true;
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

}  // namespace

int RunInBrowser(std::string_view query) {
  Options options;
  try {
    options = UrlOptions::Parse(query);
  } catch (const UsageError& e) {
    ShowError(std::string(e.what()) + "\n" + UrlOptions::Usage());
    return 2;
  }
  options.dataDir = kDataDir;
  try {
    game = new BrowserGame(std::move(options));
    BrowserGame& g = *game;
    g.window = std::make_unique<sw::Window>();
    sw::WorldOptions worldOptions = GameSetup::MakeWorldOptions(g.options);
    // As in a window: the built-in player plays frame by frame, a person in measured time. Physics steps at
    // 1/60 s either way.
    worldOptions.clock = g.play.DrivesInput() ? sw::Clock::Mode::Fixed : sw::Clock::Mode::Measured;
    worldOptions.audioDevice = true;  // the page lets it sound at the first touch
    g.world = std::make_unique<sw::World>(std::move(worldOptions));
    g.play.Observe(*g.world);
    g.world->SetRenderBackend(std::make_unique<sw::GlRenderBackend>(*g.window));
    if (g.play.DrivesInput()) {
      g.script = &g.world->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("player"));
      g.drained = std::make_unique<sw::SdlInputSource>();
    } else {
      g.world->GetInput().SetSource(std::make_unique<sw::SdlInputSource>());
      if (sw_page_has_mouse() != 0) g.cursor.emplace(*g.window, g.world->GetInput().GetCursor());
    }
    g.scene = GameSetup::Start(*g.world, g.options);
  } catch (const std::exception& e) {  // no WebGL 2 context, bad data
    ShowError(e.what());
    return 2;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: the browser's animation frames. main returns; the game lives on.
  emscripten_set_main_loop_arg(Frame, game, 0, EM_FALSE);
  return 0;
}
