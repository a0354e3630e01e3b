/*
 * Starts voices for one scene object and keeps their handles, so that later changes of volume or
 * pitch and a stop reach them. Play and PlayOneShot both go through Start, which makes the checks
 * and reports failures. The handles may outlive their sounds, since the mixer ignores a handle
 * whose voice has ended.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/log/Log.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(AudioSource, "AudioSource")

namespace {

// NaN fails both comparisons and so counts as out of range.
bool VolumeOk(float volume) { return volume >= 0.0f && volume <= 1.0f; }
bool PitchOk(float pitch) { return pitch >= Mixer::kMinPitch && pitch <= Mixer::kMaxPitch; }

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_);
  t.Field("volume", &AudioSource::volume_);
  t.Field("pitch", &AudioSource::pitch_);
  t.Field("playOnAwake", &AudioSource::playOnAwake_);
  // An empty clip passes, as a source may have none. Each Scope is open while its failure is
  // reported, which ties the message to that field.
  t.Check(+[](const AudioSource& s, ReadContext& ctx) {
    if (!s.clip_.empty() && !SoundBank::IsKnown(s.clip_)) {
      ReadContext::Scope at(ctx, "clip");
      const Json got = s.clip_;
      ctx.Fail("a known sound: " + SoundBank::KnownList(), &got);
    }
    if (!VolumeOk(s.volume_)) {
      ReadContext::Scope at(ctx, "volume");
      ctx.Fail("a volume from 0 to 1");
    }
    if (!PitchOk(s.pitch_)) {
      ReadContext::Scope at(ctx, "pitch");
      ctx.Fail("a pitch from 0.25 to 4");
    }
  });
}

void AudioSource::SetVolume(float volume) {
  if (!VolumeOk(volume)) throw std::invalid_argument("AudioSource: expected a volume from 0 to 1");
  volume_ = volume;
  AudioSystem* system = Audio::GetSystem();
  if (system == nullptr) return;
  system->GetMixer().SetVolume(voice_, volume_);
  // A one-shot keeps its own share: at scale 0.4, a source volume of 0.5 gives 0.2.
  for (const OneShot& shot : oneShots_) system->GetMixer().SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  if (!PitchOk(pitch)) throw std::invalid_argument("AudioSource: expected a pitch from 0.25 to 4");
  pitch_ = pitch;
  AudioSystem* system = Audio::GetSystem();
  if (system == nullptr) return;
  system->GetMixer().SetPitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_) system->GetMixer().SetPitch(shot.voice, pitch_);
}

VoiceHandle AudioSource::Start(const std::string& clip, float volume, const char* what) {
  const std::string where = "AudioSource of \"" + GetName() + "\": ";
  if (!IsActiveAndEnabled()) {
    Log::Error(where + "cannot " + what + " while it is not active and enabled");
    return {};
  }
  if (clip.empty()) {
    Log::Error(where + "cannot " + what + " without a clip");
    return {};
  }
  if (!SoundBank::IsKnown(clip)) {
    Log::Error(where + "there is no sound \"" + clip + "\" (there are " + SoundBank::KnownList() + ")");
    return {};
  }
  AudioSystem* system = Audio::GetSystem();
  // Without a world this gives an empty handle and no error, where Audio::Play would throw.
  return system != nullptr ? system->Play(clip, volume, pitch_) : VoiceHandle{};
}

void AudioSource::Play() {
  const VoiceHandle voice = Start(clip_, volume_, "play");
  if (!voice) return;
  // The old voice is stopped only once the new one has started, so a failed Play leaves it
  // sounding.
  Audio::Stop(voice_);
  voice_ = voice;
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  // NaN would pass through std::clamp, so a scale that is not finite becomes 0.
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
  const VoiceHandle voice = Start(clip, volume_ * scale, "play a one-shot");
  if (!voice) return;
  // Dropping ended voices before each addition keeps the list from growing with every shot fired.
  Prune();
  // The scale is stored rather than the product, because SetVolume multiplies it by the new
  // volume.
  oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
  Audio::Stop(voice_);
  voice_ = {};
  for (const OneShot& shot : oneShots_) Audio::Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  return Audio::IsPlaying(voice_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return Audio::IsPlaying(s.voice); });
}

void AudioSource::Prune() {
  std::erase_if(oneShots_, [](const OneShot& s) { return !Audio::IsPlaying(s.voice); });
}

void AudioSource::OnEnabled() {
  // The test for an empty clip keeps a source without one from logging Play's error at every
  // enable.
  if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace sw
