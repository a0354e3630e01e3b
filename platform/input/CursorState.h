#pragma once

#include <atomic>

namespace sw {

// A world's wish for the mouse (see Cursor): whether it is locked for looking around, and how often that changed.
// Atomic: an SDL event filter may read it from another thread.
class CursorState {
 public:
  void SetLocked(bool locked);
  bool IsLocked() const { return locked_; }
  // Counts every SetLocked that changed the flag, so the app can tell a fresh lock from an old one.
  unsigned GetChangeCount() const { return changes_; }

 private:
  std::atomic<bool> locked_{false};
  std::atomic<unsigned> changes_{0};
};

}  // namespace sw
