#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/SpscQueue.h"
#include "platform/audio/VoiceHandle.h"

namespace sw {

class AudioClip;

// Sums up to kMaxVoices sounds into interleaved stereo float frames, through a peak limiter that keeps the sum at
// or below kLimiterThreshold. Two threads meet here: the game thread starts, changes and stops voices and asks whether
// they still sound; the audio thread renders. They share only a command ring and one finished mark per voice, so Render
// never locks or allocates. With no audio thread (a silent output) the game thread renders too.
//
// Starting a voice when all are busy takes over the one started longest ago, preferring one already stopping.
// A clip must outlive the voices that play it.
class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr int kChannels = 2;
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.0f;
  static constexpr int kRampFrames = 256;           // volume changes and stops glide over this many frames
  static constexpr float kLimiterThreshold = 0.9f;  // the sum passes unchanged below this and never goes above

  explicit Mixer(int sampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int GetSampleRate() const { return sampleRate_; }

  // Game thread. Volume is clamped to 0..1 and pitch to kMinPitch..kMaxPitch (a rate factor: 2 is an octave up
  // and half as long). An empty handle, with a logged warning, when the command ring is full.
  VoiceHandle Play(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);
  // Fades the voice out over kRampFrames; it counts as not playing from now on.
  void Stop(VoiceHandle voice);
  void StopAll();
  void SetVolume(VoiceHandle voice, float volume);
  void SetPitch(VoiceHandle voice, float pitch);
  // Started and neither stopped nor played to its end.
  bool IsPlaying(VoiceHandle voice) const;
  // Voices still sounding, fading ones included.
  int GetBusyCount() const;

  // Audio thread: takes the queued commands, then writes `frames` stereo frames to `out` (2 * frames floats). With
  // a null `out` the frames are mixed all the same and dropped.
  void Render(float* out, int frames);

 private:
  enum class CommandKind : uint8_t { Start, Stop, StopAll, Volume, Pitch };

  struct Command {
    CommandKind kind = CommandKind::Stop;
    uint32_t id = 0;
    const float* samples = nullptr;
    int frameCount = 0;
    double step = 1.0;   // clip frames per output frame at pitch 1
    float value = 0.0f;  // volume, or pitch
    float pitch = 1.0f;  // at the start
  };

  // The audio thread's own view of a voice. Positions are in clip frames, fixed point with 32 fraction bits.
  struct Voice {
    uint32_t id = 0;  // 0: free
    const float* samples = nullptr;
    uint64_t end = 0;
    uint64_t position = 0;
    uint64_t step = 0;
    double rateStep = 1.0;  // clip frames per output frame at pitch 1
    float gain = 0.0f;
    float target = 0.0f;
    float gainStep = 0.0f;
    int rampLeft = 0;
    bool stopping = false;
  };

  // The game thread's own view of a voice slot.
  struct Slot {
    uint32_t id = 0;  // last started here
    bool stopped = false;
  };

  static int SlotOf(uint32_t id) { return static_cast<int>(id % kMaxVoices); }
  bool IsBusy(int slot) const;
  int ChooseSlot() const;
  bool Send(const Command& command);

  void Apply(const Command& command);
  void RenderBlock(float* out, int frames);
  void Mix(Voice& voice, int slot, float* bus, int frames);
  static void MixSpan(Voice& voice, float* bus, int frames);
  void Finish(Voice& voice, int slot);
  void Limit(const float* bus, float* out, int frames);

  int sampleRate_;

  // Game thread.
  std::array<Slot, kMaxVoices> slots_{};
  uint32_t nextSerial_ = 1;
  bool warnedFull_ = false;

  // Shared.
  SpscQueue<Command, 1024> commands_;
  std::array<std::atomic<uint32_t>, kMaxVoices> finished_{};  // id of the last voice to end in each slot

  // Audio thread.
  static constexpr int kBlockFrames = 512;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<float, kBlockFrames> bus_{};  // the voices summed, mono: nothing is panned
  float limiterEnvelope_ = kLimiterThreshold;
  float limiterRelease_;  // per-frame pull of the envelope back toward the signal
};

}  // namespace sw
