/*
 * Turns elapsed game time into a running frame total and has the mixer render up to it, in blocks
 * of at most kBlockFrames.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"

namespace sw {

SilentAudioOutput::SilentAudioOutput(Mixer& mixer) : mixer_(mixer) {}

void SilentAudioOutput::Advance(double seconds) {
  // Negated so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0.0)) return;
  elapsed_ += seconds;
  const auto due = static_cast<int64_t>(std::llround(elapsed_ * mixer_.GetSampleRate()));
  while (rendered_ < due) {
    const int frames = static_cast<int>(std::min<int64_t>(due - rendered_, kBlockFrames));
    mixer_.Render(nullptr, frames);
    rendered_ += frames;
  }
}

}  // namespace sw
