#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeOptions.h"
#include "platform/tween/Tween.h"

namespace sw {

class Transform;
class TweenRunner;

// Game code's way to tweens: starts them on the running world's runner. TweenRunner tells what each one does.
// With no world running, every call throws (see WorldServices).
//   Tweens::ScaleTo(plank, {2, 1, 1}, 0.6f).SetEase(Ease::OutBack).OnComplete([&] { Settle(); });
class Tweens {
 public:
  static TweenRunner& Runner();

  static Tween MoveTo(Transform& target, glm::vec3 position, float duration);  // world position
  static Tween LocalMoveTo(Transform& target, glm::vec3 localPosition, float duration);
  static Tween ScaleTo(Transform& target, glm::vec3 localScale, float duration);
  static Tween RotateTo(Transform& target, glm::quat rotation, float duration);  // world rotation
  static Tween LocalRotateTo(Transform& target, glm::quat localRotation, float duration);
  static Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options = {});
  static Sequence NewSequence();
  // Kills every tween on the target; returns how many.
  static int Kill(const Transform& target);
};

}  // namespace sw
