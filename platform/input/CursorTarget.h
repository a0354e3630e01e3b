#pragma once

namespace sw {

// What a cursor capture applies the game's lock to: the window, which knows how to hide the cursor and report
// relative motion. An interface, so that the input service does not reach up to the frame loop's window.
class CursorTarget {
 public:
  virtual ~CursorTarget() = default;
  virtual void SetCursorCaptured(bool captured) = 0;
};

}  // namespace sw
