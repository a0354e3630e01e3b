#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace sw {

// Input played from a script, for tests, autoplay and the command line. Each event carries the frame it happens
// at (Time::FrameCount(): a world's first frame is 1); events of one frame play in the order they were given.
// Events for frames already gone when the script is first read play at once, with a warning.
//
// The text form has one event per line: the frame number, then the event. Frame numbers never go back. `#` starts
// a comment; blank lines are skipped. Positions are screen pixels, origin bottom-left; motions are pixels, +y up.
//
//   <frame> mouse down <button>       button: 0 to 4, or left, right, middle
//   <frame> mouse up <button>
//   <frame> mouse move <dx> <dy>      moves the pointer and feeds the "Mouse X" and "Mouse Y" axes
//   <frame> mouse at <x> <y>          places the pointer; the axes do not see it
//   <frame> wheel <steps>             positive away from the user
//   <frame> touch down <id> <x> <y>   id: 0 or more, of a finger that is up
//   <frame> touch move <id> <x> <y>   of a finger that is down (likewise up and cancel)
//   <frame> touch up <id> [<x> <y>]   lifted where it was last, or at x y
//   <frame> touch cancel <id>
//   <frame> key down <name>           a Key by name, any case: escape, space, a, digit1, f1, left, leftshift
//   <frame> key up <name>
//   <frame> screen <width> <height>   px, 1 or more
//
// For example, a finger dragged right across the middle of a 1080 x 1920 screen:
//
//   10 touch down 0 540 960
//   11 touch move 0 600 960   # 60 px in one frame
//   12 touch up 0
//
// A bad line is refused with a LoadError naming the file, the line and what was expected there, and nothing of the
// script plays. From code, the same events go in with At(frame).TouchDown(0, {540, 960}) and so on; a bad argument
// there throws std::invalid_argument.
class ScriptInputSource final : public InputSource {
 public:
  // Adds events to one frame of the script.
  class FrameEvents {
   public:
    FrameEvents& MouseDown(int button);
    FrameEvents& MouseUp(int button);
    FrameEvents& MouseMove(glm::vec2 delta);  // px, +y up
    FrameEvents& MouseAt(glm::vec2 position);
    FrameEvents& Wheel(float steps);
    FrameEvents& TouchDown(int fingerId, glm::vec2 position);
    FrameEvents& TouchMove(int fingerId, glm::vec2 position);
    FrameEvents& TouchUp(int fingerId);
    FrameEvents& TouchUp(int fingerId, glm::vec2 position);
    FrameEvents& TouchCancel(int fingerId);
    FrameEvents& KeyDown(Key key);
    FrameEvents& KeyUp(Key key);
    FrameEvents& ScreenSize(int width, int height);

   private:
    friend class ScriptInputSource;
    FrameEvents(ScriptInputSource& script, int64_t frame) : script_(script), frame_(frame) {}
    FrameEvents& Add(const InputEvent& event);
    void CheckFinger(int fingerId) const;

    ScriptInputSource& script_;
    int64_t frame_;
  };

  explicit ScriptInputSource(std::string name = "script");

  // Throw LoadError on a bad script; the name stands for the file in error messages.
  static std::unique_ptr<ScriptInputSource> Load(const std::filesystem::path& file);
  static std::unique_ptr<ScriptInputSource> Parse(std::string_view text, std::string name);

  FrameEvents At(int64_t frame);  // frame 1 or more

  void Poll(int64_t frame, std::vector<InputEvent>& out) override;

  const std::string& GetName() const { return name_; }
  size_t GetEventCount() const { return events_.size(); }  // still to play: played events are dropped
  int64_t GetLastFrame() const { return lastFrame_; }      // of any event given, played or not
  bool IsFinished() const { return events_.empty(); }      // every event has played

 private:
  struct TimedEvent {
    int64_t frame = 0;
    InputEvent event;
  };

  void Insert(int64_t frame, const InputEvent& event);
  [[noreturn]] void Refuse(const std::string& what) const;

  std::string name_;
  std::deque<TimedEvent> events_;  // by frame, then in the order given
  int64_t lastFrame_ = 0;
};

}  // namespace sw
