#pragma once

#include <atomic>
#include <cstdint>

union SDL_Event;

namespace sw {

class CursorState;
class CursorTarget;

// Mouse look on a desktop: applies a world's cursor lock (see Cursor) to the window's cursor once a frame. Esc frees
// the cursor whatever the game wants; the next click in the window captures it again. That click, and the mouse's
// motion while the cursor is free against the game's wish, never reach the game, so getting the mouse back neither
// turns the view nor scales what the laser rests on.
//
// It filters SDL's event queue while it lives; one at a time.
class CursorCapture {
 public:
  CursorCapture(CursorTarget& window, const CursorState& cursor);
  ~CursorCapture();
  CursorCapture(const CursorCapture&) = delete;
  CursorCapture& operator=(const CursorCapture&) = delete;

  void Apply();
  bool IsFreedByEscape() const { return freed_; }

 private:
  static int Filter(void* self, SDL_Event* event);

  CursorTarget& window_;
  const CursorState& cursor_;
  unsigned seenChanges_ = 0;
  // SDL may call the filter from another thread on some systems.
  std::atomic<bool> freed_{false};
  std::atomic<uint32_t> swallowRelease_{0};  // mouse buttons whose release goes with a swallowed press
};

}  // namespace sw
