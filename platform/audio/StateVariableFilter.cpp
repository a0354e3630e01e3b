/*
 * Filters one sample per Process call, using coefficients from SetCutoff and two state values kept
 * between calls.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/compat/Numbers.h"

namespace sw {

StateVariableFilter::StateVariableFilter(double sampleRate, double cutoffHz, double q)
    : rate_(sampleRate), k_(1.0 / q) {
  SetCutoff(cutoffHz);
}

void StateVariableFilter::SetCutoff(double hz) {
  // The tangent grows without bound toward half the sample rate, hence the cap: at 8000 Hz, a
  // cutoff of 5000 becomes 3600.
  const double g = std::tan(std::numbers::pi * std::min(hz, 0.45 * rate_) / rate_);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void StateVariableFilter::Process(double in) {
  const double v3 = in - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // SetCutoff leaves these two alone, so the sound carries on through a cutoff change.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  low_ = v2;
  band_ = v1;
  high_ = in - k_ * v1 - v2;
}

}  // namespace sw
