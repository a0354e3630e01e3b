#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace sw {

struct SequenceState;

// Tweens that run one after another, each taking its start value when its turn comes; time left
// over in the frame one of them ends goes on to the next. A copyable handle, like Tween.
//
// A sequence completes only when every tween in it has completed. If one of them is killed or its
// target is destroyed, the whole sequence ends silently: no further tween runs and no callback.
class Sequence {
 public:
  Sequence() = default;

  bool IsActive() const;
  // Kills the sequence and every tween in it; no callbacks run.
  void Kill();

  // Queues a tween made this frame (not yet advanced) after everything already in the sequence; it no
  // longer runs on its own. Appending to a sequence that has ended kills the tween. Throws
  // std::logic_error, changing nothing, for an empty handle, a tween that has already been advanced,
  // is in a sequence already or belongs to another world.
  Sequence Append(Tween tween);
  // Runs once, after the last tween's own callback; an empty sequence completes at its first advance.
  // Replaces an earlier callback.
  Sequence OnComplete(std::function<void()> callback);

 private:
  friend class TweenRunner;
  explicit Sequence(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}

  std::weak_ptr<SequenceState> state_;
};

}  // namespace sw
