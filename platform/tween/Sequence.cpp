#include "platform/tween/Sequence.h"

#include <stdexcept>

#include "platform/tween/SequenceState.h"
#include "platform/tween/TweenState.h"

namespace sw {

namespace {

// True for a handle that never pointed at anything, as opposed to one whose target has gone.
template <class T>
bool NeverSet(const std::weak_ptr<T>& handle) {
  const std::weak_ptr<T> none;
  return !handle.owner_before(none) && !none.owner_before(handle);
}

}  // namespace

bool Sequence::IsActive() const {
  // One that can no longer complete ends at the next advance; it is over already.
  const std::shared_ptr<SequenceState> state = state_.lock();
  return state != nullptr && state->CanComplete();
}

void Sequence::Kill() {
  if (const std::shared_ptr<SequenceState> state = state_.lock()) state->Kill();
}

Sequence Sequence::Append(Tween tween) {
  if (NeverSet(state_)) throw std::logic_error("Sequence::Append: the sequence handle is empty");
  if (NeverSet(tween.state_)) throw std::logic_error("Sequence::Append: the tween handle is empty");
  const std::shared_ptr<TweenState> added = tween.state_.lock();
  if (added == nullptr) throw std::logic_error("Sequence::Append: the tween has already ended");
  if (added->inSequence) throw std::logic_error("Sequence::Append: the tween is already in a sequence");
  if (added->advanced) throw std::logic_error("Sequence::Append: the tween has already been advanced on its own");
  const std::shared_ptr<SequenceState> state = state_.lock();
  if (state != nullptr && state->runner != added->runner) {
    throw std::logic_error("Sequence::Append: the tween belongs to another world");
  }
  // What is appended never runs on its own, so a sequence that is over takes the tween with it.
  if (state == nullptr || state->ended) {
    added->Kill();
    return *this;
  }
  added->inSequence = true;
  added->sequence = state.get();
  state->tweens.push_back(added);
  if (added->ended || !added->target) state->Kill();
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) {
  if (const std::shared_ptr<SequenceState> state = state_.lock(); state != nullptr && !state->ended) {
    state->onComplete = std::move(callback);
  }
  return *this;
}

}  // namespace sw
