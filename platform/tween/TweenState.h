#pragma once

// Private to the tween service: the data behind a Tween handle.

#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePath.h"

namespace sw {

class TweenRunner;
struct SequenceState;

struct TweenState {
  enum class Kind : uint8_t { Move, LocalMove, Scale, Rotate, LocalRotate, Shake };

  // Moves the tween on by `delta` seconds, starting it first when its delay is over. True once it
  // has reached its end, with `delta` left holding the part of it that was not needed.
  bool Advance(double& delta, Transform& transform);
  // Ends it without completing; ends its sequence too.
  void Kill();

  TweenRunner* runner = nullptr;
  SequenceState* sequence = nullptr;  // while it waits or runs in one
  Ref<Transform> target;
  Kind kind = Kind::Move;
  Ease ease = Ease::Linear;
  bool snapping = false;  // shake: whole units
  bool begun = false;     // has taken its start value
  bool advanced = false;  // has been advanced at least once
  bool ended = false;     // completed, killed, or its target is gone
  bool inSequence = false;
  double duration = 0.0;   // s
  double delayLeft = 0.0;  // s
  double elapsed = 0.0;    // s since it started to run
  glm::vec3 fromVector{0.0f};
  glm::vec3 toVector{0.0f};
  glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float arc = 0.0f;  // rad, between the two rotations on the quaternion sphere
  ShakePath shake;
  std::function<void()> onComplete;
};

}  // namespace sw
