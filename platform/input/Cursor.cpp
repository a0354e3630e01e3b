#include "platform/input/Cursor.h"

#include <atomic>

namespace sw {

namespace {

// Atomic: an SDL event filter may read it from another thread.
struct State {
  std::atomic<bool> locked{false};
  std::atomic<unsigned> changes{0};
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Cursor::SetLocked(bool locked) {
  State& s = Current();
  if (s.locked.exchange(locked) != locked) ++s.changes;
}

bool Cursor::IsLocked() { return Current().locked; }

unsigned Cursor::GetChangeCount() { return Current().changes; }

}  // namespace sw
