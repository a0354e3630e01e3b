#pragma once

#include <filesystem>
#include <string>

namespace sw {
class GlRenderBackend;
}

// Saves every frame of a run as DIR/frame_000001.png, frame_000002.png, ...: numbered PNGs, one for each
// 1/30 s of game time, which any encoder that reads numbered PNGs at 30 fps turns into a video.
class FrameRecorder {
 public:
  static constexpr double kFramesPerSecond = 30.0;

  // Makes the folder when it is missing. Throws std::runtime_error with a message for the user when it cannot be
  // made or written into, or when it already holds frames (a shorter recording would end in the old one's).
  explicit FrameRecorder(std::filesystem::path dir);

  // The frame the backend kept last, as the next number. Throws std::runtime_error when it cannot be written.
  void Save(const sw::GlRenderBackend& backend);

  int GetFrameCount() const { return frames_; }
  const std::filesystem::path& GetDir() const { return dir_; }
  // "frame_000001.png" for 1.
  static std::string FrameName(int number);

 private:
  std::filesystem::path dir_;
  int frames_ = 0;
};
