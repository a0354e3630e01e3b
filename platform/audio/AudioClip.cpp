/*
 * Builds a clip from samples and derives its length from them.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace sw {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip \"" + name_ + "\": the sample rate must be positive");
  // Done even for an empty clip, whose count of size() - 1 then gives 0.
  samples_.push_back(0.0f);
}

double AudioClip::GetLength() const { return static_cast<double>(GetFrameCount()) / sampleRate_; }

}  // namespace sw
