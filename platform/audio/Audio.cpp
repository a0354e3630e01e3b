/*
 * Forwards static calls to the audio system of the running world, which is looked up afresh on
 * each call, so no pointer to it is kept here.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
AudioSystem& Bound(const char* call) { return *WorldServices::Get(call).audio; }
}  // namespace

// Uses Find rather than Get, so that callers such as AudioSource can test for a world.
AudioSystem* Audio::GetSystem() {
  const WorldServices* services = WorldServices::Find();
  return services != nullptr ? services->audio : nullptr;
}

VoiceHandle Audio::Play(std::string_view name, float volume, float pitch) {
  return Bound("Audio::Play").Play(name, volume, pitch);
}
void Audio::Stop(VoiceHandle voice) { Bound("Audio::Stop").Stop(voice); }
void Audio::StopAll() { Bound("Audio::StopAll").StopAll(); }
bool Audio::IsPlaying(VoiceHandle voice) { return Bound("Audio::IsPlaying").IsPlaying(voice); }

bool Audio::IsKnown(std::string_view name) { return SoundBank::IsKnown(name); }

}  // namespace sw
