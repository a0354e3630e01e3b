#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceHandle.h"

namespace sw {

// A world's sound: the bank of sounds, the mixer and the output it goes to. It starts silent, which is what
// headless runs and tests keep; a windowed run opens the device. The bank is made once per process, as the device
// opens (at start-up, so that no frame a player sees pays for it), on another thread after BeginMakingBank, or, in a
// silent world, at the first sound: a solver's process that never plays pays nothing for it.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  const SoundBank& GetBank() const;
  Mixer& GetMixer() { return mixer_; }
  const Mixer& GetMixer() const { return mixer_; }

  // Starts the named sound; an unknown name logs an error and gives an empty handle.
  VoiceHandle Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
  void Stop(VoiceHandle voice) { mixer_.Stop(voice); }
  void StopAll() { mixer_.StopAll(); }
  bool IsPlaying(VoiceHandle voice) const { return mixer_.IsPlaying(voice); }

  // Plays through the SDL audio device from now on. When none opens, logs a warning and stays silent; never throws.
  // True when a device plays. After BeginOpenDevice it takes what came of that.
  bool OpenDevice();
  // Starts opening the device, and making the bank, on another thread: a start-up with other work to do meanwhile
  // (a window's renderer) need not wait for the audio driver. OpenDevice finishes it on this thread, logging there;
  // until then the world stays silent.
  void BeginOpenDevice();
  // Starts making the bank on another thread, for a world that stays silent but plays: its first sound's frame
  // need not make it.
  void BeginMakingBank();
  // Back to the silent output, closing the device.
  void UseSilentOutput();
  bool IsDeviceOpen() const { return output_->IsDevice(); }

  // Once a frame, with the frame's unscaled time.
  void Advance(double seconds);

 private:
  // What opening the device came to, made off the game thread.
  struct Opened {
    std::shared_ptr<const SoundBank> bank;
    std::unique_ptr<AudioOutput> device;  // null when none opened
    std::string driver;                   // the device's SDL driver
    std::string failure;                  // why none opened
  };
  static Opened MakeDevice(Mixer& mixer);
  bool UseDevice(Opened opened);

  mutable std::shared_ptr<const SoundBank> bank_;
  mutable std::future<std::shared_ptr<const SoundBank>> making_;  // the bank, after BeginMakingBank
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;  // a device stops calling the mixer before the mixer goes
  std::future<Opened> opening_;          // last: a device still opening is waited for, then closed, first
};

}  // namespace sw
