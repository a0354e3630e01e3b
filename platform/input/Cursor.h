#pragma once

namespace sw {

// Whether the game wants the mouse for looking around: locked, the desktop app captures the cursor (hidden, relative
// motion); unlocked, it is free for the panels. Game code sets it on the running world (a new world starts unlocked),
// the app applies it to its window every frame. Nothing else reads it, so a headless run or a phone simply ignores
// it. With no world running, every call throws (see WorldServices).
class Cursor {
 public:
  static void SetLocked(bool locked);
  static bool IsLocked();
  // Counts every SetLocked that changed the flag, so the app can tell a fresh lock from an old one.
  static unsigned GetChangeCount();
};

}  // namespace sw
