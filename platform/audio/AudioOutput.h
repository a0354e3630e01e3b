#pragma once

namespace sw {

// Where the mixer's frames go, and whose clock paces them.
class AudioOutput {
 public:
  AudioOutput() = default;
  virtual ~AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Called once a frame with the frame's unscaled time. A device paces itself and ignores it.
  virtual void Advance(double seconds) = 0;
  // A real device is playing the frames.
  virtual bool IsDevice() const = 0;
};

}  // namespace sw
