#pragma once

#include <string>
#include <vector>

#include "platform/audio/VoiceHandle.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Plays a sound of the bank for its object. `clip` names the sound Play starts; PlayOneShot starts others beside
// it. With `playOnAwake` the clip plays each time the source is enabled (a pooled effect plays as it comes out of
// its pool). Disabling the source, deactivating its object or destroying it stops everything it started. Sounds
// are not placed in space: every source is heard at its volume.
class AudioSource : public Behaviour {
  SW_TYPE(AudioSource, Behaviour)

  static void Describe(TypeBuilder<AudioSource>& t);

  // The clip from its start, in place of what Play started before. An empty or unknown clip logs an error.
  void Play();
  // Another sound at volume × volumeScale, leaving the clip playing. An unknown name logs an error.
  void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
  // Stops the clip and the one-shots, with a short fade.
  void Stop();
  // Anything this source started is still sounding.
  bool IsPlaying() const;

  const std::string& GetClip() const { return clip_; }
  void SetClip(std::string clip) { clip_ = std::move(clip); }  // takes effect at the next Play
  // The setters throw std::invalid_argument, and change nothing, on a value out of range; the new value reaches
  // what is playing.
  float GetVolume() const { return volume_; }
  void SetVolume(float volume);  // 0 to 1
  float GetPitch() const { return pitch_; }
  void SetPitch(float pitch);  // 0.25 to 4, a rate factor
  bool GetPlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

 private:
  struct OneShot {
    VoiceHandle voice;
    float volumeScale = 1.0f;
  };

  void OnEnabled() override;
  void OnDisabled() override;

  VoiceHandle Start(const std::string& clip, float volume, const char* what);
  void Prune();

  std::string clip_;  // a sound of the bank, or empty
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playOnAwake_ = true;

  VoiceHandle voice_;
  std::vector<OneShot> oneShots_;
};

}  // namespace sw
