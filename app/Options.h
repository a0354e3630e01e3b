#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the command line asks for. Parse() refuses anything it does not understand.
struct Options {
  enum class Mode { Windowed, Headless, Check, Solve, Help, Version };

  Mode mode = Mode::Windowed;
  std::optional<int> level;             // start at this level (and store it)
  std::optional<int> stage;             // start the first level at this stage
  std::vector<std::string> levelFiles;  // play these, in order, instead of the built-in levels
  std::optional<std::string> dataDir;   // where the stored settings live
  std::optional<uint32_t> seed;
  std::optional<std::string> inputScript;
  bool autoplay = false;
  std::optional<std::string> eventsPath;  // "-" for standard output
  std::optional<std::string> until;       // stop after the first event of this name
  std::optional<double> maxTime;          // s of game time
  std::optional<int> frames;              // stop the window after this many frames
  std::optional<std::string> screenshot;  // save the window's last frame here, as a PNG
  std::optional<std::string> recordDir;   // save every frame here, as numbered PNGs at 30 frames a second
  // The hand overlay's settings, for recording gameplay videos.
  bool showHand = false;
  bool handFollowMouse = false;
  std::optional<int> handType;  // 1-based
  bool handShadow = false;
  bool frame16x9 = false;
  bool stats = false;  // at exit, the frame times by phase, allocations a frame and peak memory, on stderr
  bool json = false;   // --solve's report as one JSON document

  // Throws UsageError with a message for the user.
  static Options Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
