#pragma once

#include <cstdint>

#include "platform/audio/AudioOutput.h"

namespace sw {

class Mixer;

// Runs the mixer on the game's own clock and drops the frames: headless runs and tests hear nothing, but voices
// start, fade and end exactly when they would on a device, and the same frames give the same result every run.
class SilentAudioOutput final : public AudioOutput {
 public:
  static constexpr int kBlockFrames = 512;

  explicit SilentAudioOutput(Mixer& mixer);

  // Mixes as many frames as `seconds` at the mixer's rate brings, counted from the first call, so rounding
  // never drifts.
  void Advance(double seconds) override;
  bool IsDevice() const override { return false; }

  int64_t GetRenderedFrames() const { return rendered_; }

 private:
  Mixer& mixer_;
  double elapsed_ = 0.0;  // s
  int64_t rendered_ = 0;
};

}  // namespace sw
