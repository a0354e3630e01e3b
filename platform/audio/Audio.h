#pragma once

#include <string_view>

#include "platform/audio/VoiceHandle.h"

namespace sw {

class AudioSystem;

// Game code's way to sound: fire-and-forget effects on the running world's audio system.
//   Audio::Play("crack");
//   const VoiceHandle boom = Audio::Play("burst", 0.8f);
// An unknown name logs an error and plays nothing. With no world running, every call but IsKnown throws (see
// WorldServices) and GetSystem is null.
class Audio {
 public:
  static AudioSystem* GetSystem();

  // volume 0..1; pitch 0.25..4, a rate factor (2 is an octave up and half as long).
  static VoiceHandle Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
  static void Stop(VoiceHandle voice);
  static void StopAll();
  static bool IsPlaying(VoiceHandle voice);
  // Whether the bank has a sound of that name.
  static bool IsKnown(std::string_view name);
};

}  // namespace sw
