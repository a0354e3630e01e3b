/*
 * Turns each BeginFrame into one unscaled step, either the fixed delta or the clamped wall-clock
 * gap, then scales it and adds both forms to running totals; a setter given a bad value logs an
 * error and keeps the old setting.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace sw {

Clock::Clock(Mode mode) : mode_(mode), lastFrame_(SteadyClock::now()) {}

void Clock::BeginFrame() {
  if (mode_ == Mode::Fixed) {
    unscaledDelta_ = fixedDelta_;
  } else {
    const SteadyClock::time_point now = SteadyClock::now();
    const double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // With the default maximum, a 3 s stall counts as 0.1 s. lastFrame_ has already moved to now,
    // so the other 2.9 s are dropped, not caught up later.
    unscaledDelta_ = std::clamp(elapsed, 0.0, maxDelta_);
  }
  delta_ = unscaledDelta_ * static_cast<double>(timeScale_);
  now_ += delta_;
  unscaledNow_ += unscaledDelta_;
  ++frameCount_;
}

void Clock::SetTimeScale(float scale) {
  if (std::isnan(scale) || std::isinf(scale)) {
    Log::Error("Time scale must be a finite number; keeping " + std::to_string(timeScale_));
    return;
  }
  timeScale_ = std::max(scale, 0.0f);
}

void Clock::SetFixedDelta(double seconds) {
  // Written as a negation so that NaN, which fails the comparison, is rejected too.
  if (!(seconds > 0.0) || std::isinf(seconds)) {
    Log::Error("Fixed frame delta must be positive and finite, got " + std::to_string(seconds) + "; keeping " +
               std::to_string(fixedDelta_));
    return;
  }
  fixedDelta_ = seconds;
}

void Clock::SetMaxDelta(double seconds) {
  if (!(seconds > 0.0) || std::isinf(seconds)) {
    Log::Error("Maximum frame delta must be positive and finite, got " + std::to_string(seconds) + "; keeping " +
               std::to_string(maxDelta_));
    return;
  }
  maxDelta_ = seconds;
}

}  // namespace sw
