#pragma once

// Private to the tween service: the data behind a Sequence handle.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace sw {

class TweenRunner;
struct TweenState;

struct SequenceState {
  // False once a tween still to run, or running, has been killed or has lost its target.
  bool CanComplete() const;
  // Ends it and every tween in it, without completing.
  void Kill();

  TweenRunner* runner = nullptr;
  std::vector<std::shared_ptr<TweenState>> tweens;
  size_t current = 0;  // the tween whose turn it is
  bool ended = false;
  std::function<void()> onComplete;
};

}  // namespace sw
