#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeOptions.h"
#include "platform/tween/Tween.h"

namespace sw {

class RandomStream;
class Transform;
struct TweenState;
struct SequenceState;

// Owns the running tweens and sequences of a world and advances them in the frame's tween phase.
// Every tween starts out Linear and takes its start value when it starts to run: at its first advance,
// after its delay, or when its turn comes in a sequence. A tween whose target is destroyed ends
// silently: no callback, no log line. Two tweens of the same value on one target both run, and the
// later one wins each frame: kill the first (Kill(target)) to hand over.
//
// The start functions throw std::invalid_argument, starting nothing, for a negative or non-finite
// duration or a non-finite target value.
class TweenRunner {
 public:
  // Shakes draw their paths from `random`, the owning world's stream.
  explicit TweenRunner(RandomStream& random);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  Tween MoveTo(Transform& target, glm::vec3 position, float duration);  // world position
  Tween LocalMoveTo(Transform& target, glm::vec3 localPosition, float duration);
  Tween ScaleTo(Transform& target, glm::vec3 localScale, float duration);
  // Rotations turn the shorter way round.
  Tween RotateTo(Transform& target, glm::quat rotation, float duration);  // world rotation
  Tween LocalRotateTo(Transform& target, glm::quat localRotation, float duration);
  // Shakes the local position about where it was when the shake started, and ends exactly there.
  // strength: the largest offset on each axis; the options say how it moves. The directions are drawn from Random's
  // stream when the shake is made.
  Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options = {});

  Sequence NewSequence();

  // Kills every tween on the target, and the sequences they are in; returns how many tweens.
  int Kill(const Transform& target);

  // The tween phase: moves every tween and sequence on by `delta` seconds, in the order they were
  // made (lone tweens, then sequences), and runs the callbacks of those that complete. A tween made
  // before the phase of frame N (in its update, say) has its first advance in that phase, by the whole
  // frame's delta: a 0.5 s tween made in frame N at 60 Hz completes in frame N + 29, at its 30th
  // advance. One made during the phase, by a callback, waits for the next frame's.
  void Advance(float delta);

  // Lone tweens and sequences that have not ended.
  int GetActiveCount() const;

 private:
  std::shared_ptr<TweenState> Make(Transform& target, float duration, const char* call);
  Tween Add(std::shared_ptr<TweenState> state);
  void AdvanceSequence(SequenceState& sequence, double delta);
  void Sweep();

  RandomStream& random_;
  std::vector<std::shared_ptr<TweenState>> tweens_;  // made here; appended ones leave at the next sweep
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  bool advancing_ = false;
};

}  // namespace sw
