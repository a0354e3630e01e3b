#pragma once

#include <chrono>
#include <cstdint>

namespace sw {

// The frame clock. Fixed mode advances by the same delta every frame, so a headless run is reproducible frame by
// frame; measured mode reads the wall clock and clamps long frames (a breakpoint, a dragged window) to a maximum.
class Clock {
 public:
  enum class Mode { Fixed, Measured };

  static constexpr double kDefaultFixedDelta = 1.0 / 60.0;  // s
  static constexpr double kDefaultMaxDelta = 0.1;           // s
  // Slack on every "is it due yet" test (waits, tween ends, delayed destroys, scripts), so that a time a whole
  // number of frames away is not pushed one frame late by the rounding of the summed deltas.
  static constexpr double kDueSlack = 1e-6;  // s

  explicit Clock(Mode mode = Mode::Fixed);

  // Starts a frame: counts it and sets its deltas. In measured mode the first frame measures from construction.
  void BeginFrame();

  float Delta() const { return static_cast<float>(delta_); }  // s, scaled by the time scale
  float UnscaledDelta() const { return static_cast<float>(unscaledDelta_); }
  double Now() const { return now_; }  // scaled s since start
  double UnscaledNow() const { return unscaledNow_; }
  int64_t FrameCount() const { return frameCount_; }

  float GetTimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);  // negative clamps to 0; takes effect at the next BeginFrame

  Mode GetMode() const { return mode_; }
  double GetFixedDelta() const { return fixedDelta_; }
  void SetFixedDelta(double seconds);  // must be positive and finite
  double GetMaxDelta() const { return maxDelta_; }
  void SetMaxDelta(double seconds);  // must be positive and finite

 private:
  using SteadyClock = std::chrono::steady_clock;

  Mode mode_;
  double fixedDelta_ = kDefaultFixedDelta;
  double maxDelta_ = kDefaultMaxDelta;
  float timeScale_ = 1.0f;

  // Held in double so that sums over long runs stay exact to well under a microsecond.
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double now_ = 0.0;
  double unscaledNow_ = 0.0;
  int64_t frameCount_ = 0;
  SteadyClock::time_point lastFrame_;
};

}  // namespace sw
