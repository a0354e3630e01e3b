/*
 * Locks the weak handle for the length of each call and changes the shared tween state if it still
 * exists and has not ended.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/tween/TweenState.h"

namespace sw {

bool Tween::IsActive() const {
  const std::shared_ptr<TweenState> state = state_.lock();
  // The target is tested as well because a tween whose target has gone is not marked ended until
  // the runner next reaches it.
  return state != nullptr && !state->ended && state->target;
}

void Tween::Kill() {
  if (const std::shared_ptr<TweenState> state = state_.lock()) state->Kill();
}

Tween Tween::SetEase(Ease ease) {
  if (const std::shared_ptr<TweenState> state = state_.lock(); state != nullptr && !state->ended) state->ease = ease;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  if (const std::shared_ptr<TweenState> state = state_.lock(); state != nullptr && !state->ended) {
    state->onComplete = std::move(callback);
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  // Checked before the handle, so a bad delay throws even when the tween is over.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    std::ostringstream text;
    text << "Tween::SetDelay: the delay must be a finite number of seconds, 0 or more, not " << seconds;
    throw std::invalid_argument(text.str());
  }
  const std::shared_ptr<TweenState> state = state_.lock();
  // Must come before the advanced test: a tween that ran to its end has been advanced, yet the
  // call should pass quietly.
  if (state == nullptr || state->ended) return *this;
  if (state->advanced) throw std::logic_error("Tween::SetDelay: the tween has already been advanced");
  state->delayLeft = seconds;
  return *this;
}

}  // namespace sw
