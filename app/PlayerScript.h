#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "input/Key.h"

namespace sw {
class ScriptInputSource;
class World;
}  // namespace sw

// A player for the command line: one command a line, '#' starts a comment.
//   wait SECONDS     let game time pass
//   aim ID           turn the view through mouse motion until the laser rests on object ID (2 s at most)
//   grow | shrink    press the right or the left mouse button
//   button up|down   tap the in-game panel's grow or shrink button
//   click NAME       tap the UI button on the object so named (the rest of the line)
//   look DX DY       move the raw mouse axes by DX, DY for one frame
//   key NAME         press and release a key (f1, escape, space...)
// Commands drive the same input a person would, one frame at a time, through the world's script source.
class PlayerScript {
 public:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    double number1 = 0.0;
    double number2 = 0.0;
  };

  // Throws LoadError naming the file, the line and what was expected.
  static PlayerScript Load(const std::filesystem::path& file);
  static PlayerScript Parse(const std::string& text, const std::string& name);
  // Appends commands (the autoplay feeds itself this way).
  void Add(Command command) { commands_.push_back(std::move(command)); }

  // Before each frame: queues this frame's input. False once every command is done.
  bool BeforeFrame(sw::World& world, sw::ScriptInputSource& input);
  bool IsDone() const { return next_ >= commands_.size() && !busy_; }

 private:
  void Fail(const Command& command, const std::string& text);
  bool StepAim(sw::World& world, sw::ScriptInputSource& input, const Command& command);

  std::vector<Command> commands_;
  size_t next_ = 0;
  bool busy_ = false;
  double startedAt_ = 0.0;  // s, when the running command began
  bool releaseRight_ = false;
  bool releaseLeft_ = false;
  bool liftFinger_ = false;
  std::optional<sw::Key> releaseKey_;

  static constexpr int kTapFinger = 0;
};
