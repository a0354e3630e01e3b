/*
 * Tests a folder when the recorder is made, then writes the frame the backend kept under the next
 * number at each Save. A bad folder throws from the constructor, so a recorder that exists has
 * passed a write test. The frame count is both the number of files written and the source of the
 * next name.
 */
#include "app/FrameRecorder.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/gl/GlRenderBackend.h"

namespace {

constexpr const char* kProbeName = ".sizewise-record-probe";

// The two fixed parts take 10 characters, so at least one more must stand between them; it need
// not be a digit, and "frame_x.png" counts as a frame too.
bool IsFrameName(const std::string& name) {
  return name.size() > 10 && name.starts_with("frame_") && name.ends_with(".png");
}

}  // namespace

FrameRecorder::FrameRecorder(std::filesystem::path dir) : dir_(std::move(dir)) {
  const std::string shown = "--record " + dir_.string();
  std::error_code error;
  if (std::filesystem::exists(dir_, error) && !std::filesystem::is_directory(dir_, error)) {
    throw std::runtime_error(shown + ": not a folder");
  }
  std::filesystem::create_directories(dir_, error);
  if (error) throw std::runtime_error(shown + ": cannot make the folder (" + error.message() + ")");
  for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
    if (IsFrameName(entry.path().filename().string())) {
      throw std::runtime_error(shown + ": the folder already holds frames (" + entry.path().filename().string() +
                               "); record into an empty folder, or move them away first");
    }
  }
  // A folder that cannot be opened gives an empty loop and sets the error, hence the test after
  // it.
  if (error) throw std::runtime_error(shown + ": cannot read the folder (" + error.message() + ")");
  const std::filesystem::path probe = dir_ / kProbeName;
  bool written = false;
  {
    // The inner scope closes the probe before it is removed.
    std::ofstream out(probe, std::ios::binary);
    written = static_cast<bool>(out << "probe") && static_cast<bool>(out.flush());
  }
  std::filesystem::remove(probe, error);
  if (!written) throw std::runtime_error(shown + ": cannot write into the folder");
}

void FrameRecorder::Save(const sw::GlRenderBackend& backend) {
  // The count goes up only after the write, so a throw leaves no gap in the numbers.
  backend.SaveScreenshot(dir_ / FrameName(frames_ + 1));
  ++frames_;
}

std::string FrameRecorder::FrameName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06d.png", number);
  return name;
}
