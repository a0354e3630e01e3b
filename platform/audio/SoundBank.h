#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sw {

// The game's sounds by name, made in code once and never changed after.
class SoundBank {
 public:
  static constexpr int kSampleRate = 48000;  // Hz
  static constexpr std::array<std::string_view, 9> kNames = {"grow", "shrink", "crack", "burst", "thud",
                                                             "win",  "lose",   "pop",   "tap"};

  // Makes every sound at the given rate.
  explicit SoundBank(int sampleRate = kSampleRate);

  // The bank every world plays from, made the first time it is asked for; kSampleRate.
  static std::shared_ptr<const SoundBank> Shared();

  // Whether a sound of that name exists, without making any: data checks use it.
  static bool IsKnown(std::string_view name);
  // "grow, shrink, crack, burst, thud, win, lose, pop, tap", for messages.
  static std::string KnownList();

  // The clip of that name, or null.
  const AudioClip* Find(std::string_view name) const;
  const std::vector<AudioClip>& GetClips() const { return clips_; }  // in kNames order
  int GetSampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::vector<AudioClip> clips_;
};

}  // namespace sw
