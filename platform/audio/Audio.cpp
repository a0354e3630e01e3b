#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"

namespace sw {

namespace {
AudioSystem* bound = nullptr;
}

void Audio::Bind(AudioSystem* system) { bound = system; }

AudioSystem* Audio::GetSystem() { return bound; }

VoiceHandle Audio::Play(std::string_view name, float volume, float pitch) {
  return bound != nullptr ? bound->Play(name, volume, pitch) : VoiceHandle{};
}

void Audio::Stop(VoiceHandle voice) {
  if (bound != nullptr) bound->Stop(voice);
}

void Audio::StopAll() {
  if (bound != nullptr) bound->StopAll();
}

bool Audio::IsPlaying(VoiceHandle voice) { return bound != nullptr && bound->IsPlaying(voice); }

bool Audio::IsKnown(std::string_view name) { return SoundBank::IsKnown(name); }

}  // namespace sw
