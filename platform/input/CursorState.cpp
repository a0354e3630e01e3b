/*
 * Stores the flag and counts real flips: locking twice counts once.
 */
#include "platform/input/CursorState.h"

namespace sw {

void CursorState::SetLocked(bool locked) {
  if (locked_.exchange(locked) != locked) ++changes_;
}

}  // namespace sw
