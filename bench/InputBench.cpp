/*
 * Times the input layer from two ends: a frame's worth of moving touches going through the input
 * system to its subscribers, and the parsing of a script's text. For the first, a synthetic source
 * is handed to the input system and generates its touches from its own frame count, so no device
 * is needed. The second builds its text once, before timing, and parses it afresh in each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/FingerEvents.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/time/Clock.h"

namespace {

// Puts `fingers` fingers down on the first frame, then moves each of them along a circle every frame.
class CirclingFingers final : public sw::InputSource {
 public:
  explicit CirclingFingers(int fingers) : fingers_(fingers) {}

  void Poll(int64_t /*frame*/, std::vector<sw::InputEvent>& out) override {
    for (int i = 0; i < fingers_; ++i) {
      // Fingers sit one radian apart on a circle of radius 200 and advance 0.01 radian a frame, so
      // each has a new position every time: finger 0 starts at (740, 960).
      const float angle = 0.01f * static_cast<float>(frame_) + static_cast<float>(i);
      const glm::vec2 at(540.0f + 200.0f * std::cos(angle), 960.0f + 200.0f * std::sin(angle));
      // A finger must go down before it can move, so frame 0 differs from the rest. No touch up is
      // ever sent.
      out.push_back(frame_ == 0 ? sw::InputEvent::TouchDown(i, at) : sw::InputEvent::TouchMove(i, at));
    }
    ++frame_;
  }

 private:
  int fingers_;
  int64_t frame_ = 0;
};

// One input phase with fingers moving and three subscribers on each finger event.
void BM_InputPhaseFingers(benchmark::State& state) {
  const int fingers = static_cast<int>(state.range(0));
  const sw::Clock clock;
  sw::Screen screen;
  sw::InputSystem input(clock, screen);
  input.SetSource(std::make_unique<CirclingFingers>(fingers));
  int64_t heard = 0;
  std::vector<sw::FingerSubscription> subscriptions;
  for (int i = 0; i < 3; ++i) {
    for (sw::FingerEventKind kind : {sw::FingerEventKind::Down, sw::FingerEventKind::Update, sw::FingerEventKind::Up}) {
      subscriptions.push_back(input.GetFingerEvents().Subscribe(kind, [&heard](const sw::Finger&) { ++heard; }));
    }
  }
  for (auto _ : state) {
    input.BeginFrame();
    benchmark::DoNotOptimize(input.GetTouches().data());
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputPhaseFingers)->Arg(1)->Arg(10);

// Reading a script: mixed lines of every kind of event, items are lines.
void BM_InputScriptParse(benchmark::State& state) {
  std::string text = "# bench\n";
  int lines = 0;
  // Each pass adds seven lines, so the loop ends after 143 frames with 1,001 lines; the heading
  // comment is not counted.
  for (int frame = 1; lines < 1000; ++frame) {
    const std::string f = std::to_string(frame);
    text += f + " touch down 0 540 960\n" + f + " mouse move 12 -4   # look\n" + f + " touch move 0 560.5 940\n" + f +
            " key down escape\n" + f + " wheel 1\n" + f + " touch up 0\n" + f + " key up Escape\n";
    lines += 7;
  }
  for (auto _ : state) {
    std::unique_ptr<sw::ScriptInputSource> script = sw::ScriptInputSource::Parse(text, "bench");
    benchmark::DoNotOptimize(script->GetEventCount());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_InputScriptParse);

}  // namespace
