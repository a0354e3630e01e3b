#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace sw {
class Button;
class ScriptInputSource;
class World;
}  // namespace sw

// A player for the command line: one command a line, '#' starts a comment.
//   wait SECONDS     let game time pass
//   aim ID           turn the view through mouse motion until the laser rests on object ID (2 s at most)
//   grow | shrink    press the right or the left mouse button
//   button up|down   press the in-game panel's grow or shrink button
//   click NAME       press the UI button on the object so named (the rest of the line)
//   look DX DY       move the raw mouse axes by DX, DY for one frame
//   key NAME         press and release a key (f1, escape, space...)
// Commands drive the same input a person would, one frame at a time, through the world's script source. The pointer
// starts in the middle of the screen and is kept on it, as a desktop's is; clicks hold their button for a moment;
// a UI button is pressed with a tap of a finger on its middle, the pointer moved there; it clicks when the finger
// lifts, as it would for a person.
class PlayerScript {
 public:
  enum class Verb { Wait, Aim, Grow, Shrink, Button, Click, Look, Key };

  struct Command {
    int line = 0;
    Verb verb = Verb::Wait;
    std::vector<std::string> args;
    double number1 = 0.0;
    double number2 = 0.0;
  };

  // Throws LoadError naming the file, the line and what was expected.
  static PlayerScript Load(const std::filesystem::path& file);
  static PlayerScript Parse(const std::string& text, const std::string& name);
  // Appends commands (the autoplay feeds itself this way).
  void Add(Command command) { commands_.push_back(std::move(command)); }

  static constexpr double kPressTime = 0.15;  // s a click holds its mouse button and a tap its finger
  static constexpr int kTapFinger = 0;

  // Before each frame: queues this frame's input. False once every command is done.
  bool BeforeFrame(sw::World& world, sw::ScriptInputSource& input);
  bool IsDone() const { return commands_.empty() && !busy_; }

  // Taps the button in the next frame and clicks it; false when the click did nothing.
  bool Press(sw::World& world, sw::ScriptInputSource& input, sw::Button& button);

 private:
  void Fail(const Command& command, const std::string& text);
  bool StepAim(sw::World& world, sw::ScriptInputSource& input, const Command& command);
  void MoveMouse(sw::World& world, sw::ScriptInputSource& input, glm::vec2 motion);
  void Click(sw::World& world, sw::ScriptInputSource& input, int button);
  void ReleaseDue(sw::World& world, sw::ScriptInputSource& input);

  std::deque<Command> commands_;  // still to do
  bool busy_ = false;
  double startedAt_ = 0.0;  // s, when the running command began
  bool pointerPlaced_ = false;
  glm::vec2 pointer_{0.0f};              // px, where the script has put the pointer
  std::optional<double> buttonUpAt_[2];  // s, when the left and the right button go up
  std::optional<double> tapUpAt_;        // s, when the tapping finger goes up
  std::optional<sw::Key> releaseKey_;
};
