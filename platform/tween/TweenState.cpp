/*
 * Carries one tween through its delay, start and run, writing the outcome to a Transform. Advance
 * spends the time in `delta` on the delay first, then has Begin read the start value, Apply write
 * the eased value in between, or ApplyEnd write the exact end. Time not needed goes back to the
 * caller in the same `delta`.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Clock.h"
#include "platform/tween/SequenceState.h"

namespace sw {

namespace {

// From a to b, `arc` radians apart; t outside [0, 1] runs on past the ends.
glm::quat Slerp(glm::quat a, glm::quat b, float arc, float t) {
  // On a tiny arc the sine below nears zero, and at 0 the division would be 0 / 0; a normalized
  // straight blend serves there.
  if (arc < 0.03f) return glm::normalize(a * (1.0f - t) + b * t);
  return (a * std::sin((1.0f - t) * arc) + b * std::sin(t * arc)) / std::sin(arc);
}

void Begin(TweenState& s, Transform& transform) {
  using Kind = TweenState::Kind;
  switch (s.kind) {
    case Kind::Move:
      s.fromVector = transform.GetPosition();
      break;
    case Kind::LocalMove:
    case Kind::Shake:
      s.fromVector = transform.GetLocalPosition();
      break;
    case Kind::Scale:
      s.fromVector = transform.GetLocalScale();
      break;
    case Kind::Rotate:
    case Kind::LocalRotate:
      s.fromRotation = s.kind == Kind::Rotate ? transform.GetRotation() : transform.GetLocalRotation();
      // q and -q are the same turn; taking the one nearer the target makes the path the short one.
      if (glm::dot(s.fromRotation, s.toRotation) < 0.0f) s.fromRotation = -s.fromRotation;
      // Rounding can lift the dot of two equal rotations just over 1, where acos gives NaN. The
      // flip above already rules out negative values.
      s.arc = std::acos(std::min(glm::dot(s.fromRotation, s.toRotation), 1.0f));
      break;
  }
}

void Apply(TweenState& s, Transform& transform, float t) {
  using Kind = TweenState::Kind;
  const float e = Evaluate(s.ease, t);
  switch (s.kind) {
    case Kind::Move:
      transform.SetPosition(s.fromVector + (s.toVector - s.fromVector) * e);
      break;
    case Kind::LocalMove:
      transform.SetLocalPosition(s.fromVector + (s.toVector - s.fromVector) * e);
      break;
    case Kind::Scale:
      transform.SetLocalScale(s.fromVector + (s.toVector - s.fromVector) * e);
      break;
    case Kind::Rotate:
      transform.SetRotation(Slerp(s.fromRotation, s.toRotation, s.arc, e));
      break;
    case Kind::LocalRotate:
      transform.SetLocalRotation(Slerp(s.fromRotation, s.toRotation, s.arc, e));
      break;
    case Kind::Shake: {
      // Sampled at plain t, not the eased e.
      glm::vec3 offset = s.shake.OffsetAt(t);
      if (s.snapping) offset = glm::round(offset);
      transform.SetLocalPosition(s.fromVector + offset);
      break;
    }
  }
}

// Sets the target itself, free of blend rounding and of whatever the ease gives at 1; a shake goes
// back to its start.
void ApplyEnd(TweenState& s, Transform& transform) {
  using Kind = TweenState::Kind;
  switch (s.kind) {
    case Kind::Move:
      transform.SetPosition(s.toVector);
      break;
    case Kind::LocalMove:
      transform.SetLocalPosition(s.toVector);
      break;
    case Kind::Scale:
      transform.SetLocalScale(s.toVector);
      break;
    case Kind::Rotate:
      transform.SetRotation(s.toRotation);
      break;
    case Kind::LocalRotate:
      transform.SetLocalRotation(s.toRotation);
      break;
    case Kind::Shake:
      transform.SetLocalPosition(s.fromVector);
      break;
  }
}

}  // namespace

bool TweenState::Advance(double& delta, Transform& transform) {
  advanced = true;
  if (!begun) {
    if (delta + Clock::kDueSlack < delayLeft) {
      delayLeft -= delta;
      delta = 0.0;
      return false;
    }
    // With 0.3 s of delay left, a step of 0.4 runs the tween for 0.1. The slack can let a slightly
    // short step through, hence the floor at 0.
    delta = std::max(0.0, delta - delayLeft);
    delayLeft = 0.0;
    // Read only now, so movement during the delay counts.
    Begin(*this, transform);
    begun = true;
  }
  elapsed += delta;
  // Tested ahead of the division below, so a zero duration ends here. At 0.9 of 1 s, a step of
  // 0.25 hands back 0.15.
  if (elapsed + Clock::kDueSlack >= duration) {
    delta = std::max(0.0, elapsed - duration);
    elapsed = duration;
    ApplyEnd(*this, transform);
    return true;
  }
  delta = 0.0;
  Apply(*this, transform, static_cast<float>(elapsed / duration));
  return false;
}

void TweenState::Kill() {
  if (ended) return;
  // Set before the sequence is told, so a call coming back here returns at once.
  ended = true;
  if (sequence != nullptr) sequence->Kill();
}

}  // namespace sw
