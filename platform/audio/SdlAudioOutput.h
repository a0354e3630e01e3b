#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace sw {

class Mixer;

// Plays the mixer through SDL's default audio device: 32-bit float stereo at the mixer's rate, SDL converting
// to whatever the hardware wants. The device's thread calls Mixer::Render. Construction throws
// std::runtime_error with SDL's reason when there is no audio driver or device (a driver that started, but found
// no device, is left running for the process).
class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kBufferFrames = 512;  // about 11 ms at 48 kHz

  explicit SdlAudioOutput(Mixer& mixer);
  ~SdlAudioOutput() override;

  void Advance(double seconds) override;
  bool IsDevice() const override { return true; }

  // The SDL audio driver in use, for logs.
  const std::string& GetDriverName() const { return driver_; }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  Mixer& mixer_;
  uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace sw
