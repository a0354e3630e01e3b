#pragma once

#include <span>
#include <string>
#include <vector>

namespace sw {

// A mono sound held in memory as float samples in [-1, 1]. One silent sample is kept past the end, so that the
// mixer can interpolate up to the last sample without a bounds check.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& GetName() const { return name_; }
  int GetSampleRate() const { return sampleRate_; }  // Hz
  std::span<const float> GetSamples() const { return {samples_.data(), samples_.size() - 1}; }
  int GetFrameCount() const { return static_cast<int>(samples_.size() - 1); }
  double GetLength() const;  // s

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace sw
