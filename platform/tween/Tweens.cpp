#include "platform/tween/Tweens.h"

#include <stdexcept>

#include "platform/tween/TweenRunner.h"

namespace sw {

namespace {
TweenRunner* bound = nullptr;
}

void Tweens::Bind(TweenRunner* runner) { bound = runner; }

TweenRunner& Tweens::Runner() {
  if (bound == nullptr) throw std::logic_error("Tweens: no world is running");
  return *bound;
}

Tween Tweens::MoveTo(Transform& target, glm::vec3 position, float duration) {
  return Runner().MoveTo(target, position, duration);
}
Tween Tweens::LocalMoveTo(Transform& target, glm::vec3 localPosition, float duration) {
  return Runner().LocalMoveTo(target, localPosition, duration);
}
Tween Tweens::ScaleTo(Transform& target, glm::vec3 localScale, float duration) {
  return Runner().ScaleTo(target, localScale, duration);
}
Tween Tweens::RotateTo(Transform& target, glm::quat rotation, float duration) {
  return Runner().RotateTo(target, rotation, duration);
}
Tween Tweens::LocalRotateTo(Transform& target, glm::quat localRotation, float duration) {
  return Runner().LocalRotateTo(target, localRotation, duration);
}
Tween Tweens::ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options) {
  return Runner().ShakePosition(target, duration, strength, options);
}
Sequence Tweens::NewSequence() { return Runner().NewSequence(); }
int Tweens::Kill(const Transform& target) { return Runner().Kill(target); }

}  // namespace sw
