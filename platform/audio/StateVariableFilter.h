#pragma once

namespace sw {

// A resonant two-pole filter with low-, band- and high-pass outputs at once, in trapezoidal form so that it stays
// stable while its cutoff moves every sample.
class StateVariableFilter {
 public:
  StateVariableFilter(double sampleRate, double cutoffHz, double q);

  void SetCutoff(double hz);  // held below 0.45 of the sample rate
  void Process(double in);

  double Low() const { return low_; }
  double Band() const { return band_; }
  double High() const { return high_; }

 private:
  double rate_;
  double k_;  // 1 / q
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
  double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

}  // namespace sw
