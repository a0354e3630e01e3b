/*
 * Tells whether a sequence can still finish, and ends it together with its tweens.
 */
#include "platform/tween/SequenceState.h"

#include "platform/tween/TweenState.h"

namespace sw {

bool SequenceState::CanComplete() const {
  // Starts at current: the tweens before it have completed and are marked ended, which must not
  // count as a failure.
  for (size_t i = current; i < tweens.size(); ++i) {
    if (tweens[i]->ended || !tweens[i]->target) return false;
  }
  return !ended;
}

void SequenceState::Kill() {
  if (ended) return;
  ended = true;
  for (const std::shared_ptr<TweenState>& tween : tweens) {
    tween->ended = true;
    tween->sequence = nullptr;
  }
}

}  // namespace sw
