#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace sw {

struct TweenState;

// A running tween, seen from outside: a small copyable handle that never keeps the tween alive.
// Every call is safe on a tween that has ended (completed, killed, or its target destroyed): it
// does nothing, and IsActive() is false.
class Tween {
 public:
  Tween() = default;

  // Waiting for its delay or its turn in a sequence, or running; and its target is alive.
  bool IsActive() const;
  // Stops it where it is, without completing: its callback never runs and the target is not touched.
  // Killing a tween that is in a sequence ends that sequence the same way.
  void Kill();

  // Takes effect from the next advance. A shake ignores its ease.
  Tween SetEase(Ease ease);
  // Runs once, in the tween phase of the frame the tween reaches its end; replaces an earlier callback.
  Tween OnComplete(std::function<void()> callback);
  // Seconds of scaled time to wait before it starts to run (and takes its start value); in a sequence,
  // counted from its turn. Throws std::invalid_argument for a negative or non-finite delay, and
  // std::logic_error once the tween has been advanced.
  Tween SetDelay(float seconds);

 private:
  friend class TweenRunner;
  friend class Sequence;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  std::weak_ptr<TweenState> state_;
};

}  // namespace sw
