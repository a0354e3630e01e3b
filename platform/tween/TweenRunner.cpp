/*
 * Creates tweens and sequences, steps them once per frame and drops those that are over. The start
 * functions check their arguments, let Make fill in the common state, add the goal and register it
 * through Add; start values are left for the first run. Advance steps lone tweens first, then
 * sequences, and sweeps the lists last. Callbacks may start, kill or append tweens in the middle
 * of this, so entries are marked ended before their callbacks run and stay in the lists until the
 * sweep.
 */
#include "platform/tween/TweenRunner.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Finite.h"
#include "platform/random/RandomStream.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Transform.h"
#include "platform/tween/SequenceState.h"
#include "platform/tween/TweenState.h"

namespace sw {

namespace {

// A shake longer than this many direction changes is a mistake, not a shake.
constexpr double kMaxShakeTurns = 100000.0;

// Streamed because std::to_string would print 0.5 as 0.500000 and show very small values as zero.
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Text(glm::vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

std::string Where(const char* call, const Transform& target) {
  return std::string(call) + " on \"" + target.GetName() + "\": ";
}

void CheckVector(const char* call, const Transform& target, const char* what, glm::vec3 v) {
  if (!IsFinite(v)) throw std::invalid_argument(Where(call, target) + what + " must be finite, not " + Text(v));
}

glm::quat CheckedRotation(const char* call, const Transform& target, glm::quat q) {
  // A NaN or infinite component makes the length non-finite, so one test covers all four. The
  // lower bound keeps the division below away from zero.
  const float length = glm::length(q);
  if (!std::isfinite(length) || length < 1e-6f) {
    throw std::invalid_argument(Where(call, target) + "the rotation must be a finite, non-zero quaternion");
  }
  return q / length;
}

void RunTweenCallback(std::function<void()>& slot, const Transform& target) {
  if (!slot) return;
  // Emptying the slot first means the callback cannot run twice, and whatever it captured is
  // released when this function returns, not at the sweep.
  const std::function<void()> callback = std::exchange(slot, nullptr);
  CallGuarded(target, "Tween.OnComplete", callback);
}

void RunSequenceCallback(std::function<void()>& slot) {
  if (!slot) return;
  const std::function<void()> callback = std::exchange(slot, nullptr);
  // An exception let through here would leave Advance, skipping the remaining sequences and the
  // sweep.
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string("Sequence callback threw: ") + e.what());
  } catch (...) {
    Log::Error("Sequence callback threw: an unknown exception");
  }
}

}  // namespace

TweenRunner::TweenRunner(RandomStream& random) : random_(random) {}
TweenRunner::~TweenRunner() = default;

// Builds the state without registering it, so a start function that throws after this call leaves
// nothing behind in the runner.
std::shared_ptr<TweenState> TweenRunner::Make(Transform& target, float duration, const char* call) {
  if (!std::isfinite(duration) || duration < 0.0f) {
    throw std::invalid_argument(Where(call, target) +
                                "the duration must be a finite number of seconds, 0 or more, not " + Text(duration));
  }
  auto state = std::make_shared<TweenState>();
  state->runner = this;
  state->target = Ref<Transform>(target);
  state->duration = duration;
  return state;
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
  // Taken before the move below, which empties `state`.
  Tween handle(state);
  tweens_.push_back(std::move(state));
  return handle;
}

Tween TweenRunner::MoveTo(Transform& target, glm::vec3 position, float duration) {
  CheckVector("MoveTo", target, "the position", position);
  auto state = Make(target, duration, "MoveTo");
  state->kind = TweenState::Kind::Move;
  state->toVector = position;
  return Add(std::move(state));
}

Tween TweenRunner::LocalMoveTo(Transform& target, glm::vec3 localPosition, float duration) {
  CheckVector("LocalMoveTo", target, "the position", localPosition);
  auto state = Make(target, duration, "LocalMoveTo");
  state->kind = TweenState::Kind::LocalMove;
  state->toVector = localPosition;
  return Add(std::move(state));
}

Tween TweenRunner::ScaleTo(Transform& target, glm::vec3 localScale, float duration) {
  CheckVector("ScaleTo", target, "the scale", localScale);
  auto state = Make(target, duration, "ScaleTo");
  state->kind = TweenState::Kind::Scale;
  state->toVector = localScale;
  return Add(std::move(state));
}

Tween TweenRunner::RotateTo(Transform& target, glm::quat rotation, float duration) {
  const glm::quat unit = CheckedRotation("RotateTo", target, rotation);
  auto state = Make(target, duration, "RotateTo");
  state->kind = TweenState::Kind::Rotate;
  state->toRotation = unit;
  return Add(std::move(state));
}

Tween TweenRunner::LocalRotateTo(Transform& target, glm::quat localRotation, float duration) {
  const glm::quat unit = CheckedRotation("LocalRotateTo", target, localRotation);
  auto state = Make(target, duration, "LocalRotateTo");
  state->kind = TweenState::Kind::LocalRotate;
  state->toRotation = unit;
  return Add(std::move(state));
}

Tween TweenRunner::ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options) {
  const auto [vibrato, randomness, snapping, fadeOut] = options;
  constexpr const char* kCall = "ShakePosition";
  CheckVector(kCall, target, "the strength", strength);
  if (vibrato < 1) {
    throw std::invalid_argument(Where(kCall, target) + "the vibrato must be 1 or more, not " + std::to_string(vibrato));
  }
  if (!(randomness >= 0.0f && randomness <= 180.0f)) {
    throw std::invalid_argument(Where(kCall, target) + "the randomness must be from 0 to 180 degrees, not " +
                                Text(randomness));
  }
  auto state = Make(target, duration, kCall);
  // Needs the finite duration that Make has checked, and must precede ShakePath, which converts
  // this product to an integer and reserves that many turns. At vibrato 10 the longest shake is
  // 10,000 s. A rejected shake also draws nothing from the random stream.
  if (static_cast<double>(vibrato) * duration > kMaxShakeTurns) {
    throw std::invalid_argument(Where(kCall, target) + "a shake of " + Text(duration) + " s at vibrato " +
                                std::to_string(vibrato) + " is too long");
  }
  state->kind = TweenState::Kind::Shake;
  state->snapping = snapping;
  state->shake = ShakePath(duration, strength, vibrato, randomness, fadeOut, random_);
  return Add(std::move(state));
}

Sequence TweenRunner::NewSequence() {
  auto state = std::make_shared<SequenceState>();
  state->runner = this;
  Sequence handle(state);
  sequences_.push_back(std::move(state));
  return handle;
}

// Counts just the tweens on this target that had not ended. A sequence with two of them and a
// third on another target ends as a whole, but adds 2.
int TweenRunner::Kill(const Transform& target) {
  int killed = 0;
  for (const std::shared_ptr<TweenState>& tween : tweens_) {
    // An appended tween stays in tweens_ until the next sweep. It is skipped here because the
    // second loop finds it through its sequence, where its siblings on the target are counted
    // before any are killed.
    if (!tween->ended && !tween->inSequence && tween->target == &target) {
      tween->Kill();
      ++killed;
    }
  }
  for (const std::shared_ptr<SequenceState>& sequence : sequences_) {
    if (sequence->ended) continue;
    int onTarget = 0;
    for (const std::shared_ptr<TweenState>& tween : sequence->tweens) {
      if (!tween->ended && tween->target == &target) ++onTarget;
    }
    if (onTarget > 0) {
      sequence->Kill();
      killed += onTarget;
    }
  }
  return killed;
}

void TweenRunner::Advance(float delta) {
  // A nested call would sweep the lists while the outer one is still walking them by index.
  if (advancing_) throw std::logic_error("TweenRunner::Advance called from inside the tween phase");
  // Clears the flag on an exception too; otherwise one throw would make later calls fail.
  struct Phase {
    explicit Phase(bool& flag) : flag_(flag) { flag_ = true; }
    ~Phase() { flag_ = false; }
    bool& flag_;
  } phase(advancing_);

  // A negative delta becomes 0, and so does NaN, since std::max returns its first argument when
  // the comparison is false.
  const double step = std::max(0.0, static_cast<double>(delta));
  // Read once: what callbacks make now waits for the next phase. Callbacks may grow the lists,
  // so entries are reached by index; nothing leaves them before the sweep.
  const size_t tweenCount = tweens_.size();
  const size_t sequenceCount = sequences_.size();
  for (size_t i = 0; i < tweenCount; ++i) {
    // The state is a separate heap object, so this reference stays valid when a callback makes
    // tweens_ reallocate.
    TweenState& tween = *tweens_[i];
    if (tween.ended || tween.inSequence) continue;
    Transform* transform = tween.target.Get();
    if (transform == nullptr) {
      tween.ended = true;
      continue;
    }
    // A fresh copy for each lone tween: time left over when it ends has no successor to go to and
    // is discarded.
    double left = step;
    if (!tween.Advance(left, *transform)) continue;
    // Set before the callback, so that inside it the tween's own handle is already inactive and
    // Kill on the target does not count it.
    tween.ended = true;
    RunTweenCallback(tween.onComplete, *transform);
  }
  for (size_t i = 0; i < sequenceCount; ++i) {
    SequenceState& sequence = *sequences_[i];
    if (!sequence.ended) AdvanceSequence(sequence, step);
  }
  Sweep();
}

void TweenRunner::AdvanceSequence(SequenceState& sequence, double delta) {
  // Looks at the whole remaining queue before moving anything, so a target lost further down ends
  // the sequence without another step of the current tween.
  if (!sequence.CanComplete()) {
    sequence.Kill();
    return;
  }
  // Runs as many tweens as the delta reaches. If the current one needs 0.005 s of a 0.02 s frame,
  // the next gets the remaining 0.015 s. The size is read again on each pass, so a tween appended
  // by a callback is picked up.
  while (!sequence.ended) {
    // Reached in the same call in which the last tween finishes, after that tween's own callback,
    // and at once for an empty sequence.
    if (sequence.current == sequence.tweens.size()) {
      sequence.ended = true;
      RunSequenceCallback(sequence.onComplete);
      return;
    }
    TweenState& tween = *sequence.tweens[sequence.current];
    Transform* transform = tween.target.Get();
    // A callback of the tween before may have ended this one.
    if (tween.ended || transform == nullptr) {
      sequence.Kill();
      return;
    }
    // Not finished yet, so the frame's time is used up and the same tween continues at the next
    // advance.
    if (!tween.Advance(delta, *transform)) return;
    tween.ended = true;
    // Must move on before the callback runs: with current still at the ended tween, CanComplete
    // would return false and the sequence's handle would look inactive inside that callback.
    ++sequence.current;
    RunTweenCallback(tween.onComplete, *transform);
  }
}

void TweenRunner::Sweep() {
  // Dropping an appended tween gives up just this list's share of it; its sequence holds another
  // and keeps it alive.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->ended || t->inSequence; });
  std::erase_if(sequences_, [](const std::shared_ptr<SequenceState>& s) { return s->ended; });
}

// A sequence counts as one however many tweens it holds, and its tweens are left out of the first
// loop so they are not added again.
int TweenRunner::GetActiveCount() const {
  int count = 0;
  for (const std::shared_ptr<TweenState>& tween : tweens_)
    count += !tween->ended && !tween->inSequence && tween->target;
  for (const std::shared_ptr<SequenceState>& sequence : sequences_) count += !sequence->ended;
  return count;
}

}  // namespace sw
