/*
 * Builds one clip for each known name by running the synthesizer in the constructor, then answers
 * lookups by a linear search over the finished clips.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>

#include "platform/audio/SoundSynth.h"

namespace sw {

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {
  SoundSynth synth(sampleRate);
  const auto add = [&](std::string_view name, std::vector<float> samples) {
    clips_.emplace_back(std::string(name), sampleRate, std::move(samples));
  };
  // Each index must stay paired with its sound, since Find goes by the name alone. Moving Crack,
  // Burst or Thud also changes their samples: they draw in turn on the synth's one noise state.
  add(kNames[0], synth.Grow());
  add(kNames[1], synth.Shrink());
  add(kNames[2], synth.Crack());
  add(kNames[3], synth.Burst());
  add(kNames[4], synth.Thud());
  add(kNames[5], synth.Win());
  add(kNames[6], synth.Lose());
  add(kNames[7], synth.Pop());
  add(kNames[8], synth.Tap());
}

std::shared_ptr<const SoundBank> SoundBank::Shared() {
  // Initialised once even when several threads ask first together.
  static const std::shared_ptr<const SoundBank> bank = std::make_shared<const SoundBank>();
  return bank;
}

bool SoundBank::IsKnown(std::string_view name) { return std::find(kNames.begin(), kNames.end(), name) != kNames.end(); }

std::string SoundBank::KnownList() {
  std::string list;
  for (std::string_view name : kNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
  const auto found =
      std::find_if(clips_.begin(), clips_.end(), [&](const AudioClip& c) { return c.GetName() == name; });
  // Points into clips_, so it is good only as long as the bank lives.
  return found != clips_.end() ? &*found : nullptr;
}

}  // namespace sw
