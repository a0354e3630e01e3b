/*
 * Forwards the static calls to the TweenRunner of the world now running and returns its answer; no
 * state is kept here.
 */
#include "platform/tween/Tweens.h"

#include "platform/service/WorldServices.h"
#include "platform/tween/TweenRunner.h"

namespace sw {

namespace {
// Looks the runner up anew at each call instead of caching it, so a call made after a change of
// world reaches the new world's runner. `call` names the public method and is handed to the
// lookup.
TweenRunner& Bound(const char* call) { return *WorldServices::Get(call).tweens; }
}  // namespace

// Fetch the runner again rather than holding the reference across worlds.
TweenRunner& Tweens::Runner() { return Bound("Tweens::Runner"); }

Tween Tweens::MoveTo(Transform& target, glm::vec3 position, float duration) {
  return Bound("Tweens::MoveTo").MoveTo(target, position, duration);
}
Tween Tweens::LocalMoveTo(Transform& target, glm::vec3 localPosition, float duration) {
  return Bound("Tweens::LocalMoveTo").LocalMoveTo(target, localPosition, duration);
}
Tween Tweens::ScaleTo(Transform& target, glm::vec3 localScale, float duration) {
  return Bound("Tweens::ScaleTo").ScaleTo(target, localScale, duration);
}
Tween Tweens::RotateTo(Transform& target, glm::quat rotation, float duration) {
  return Bound("Tweens::RotateTo").RotateTo(target, rotation, duration);
}
Tween Tweens::LocalRotateTo(Transform& target, glm::quat localRotation, float duration) {
  return Bound("Tweens::LocalRotateTo").LocalRotateTo(target, localRotation, duration);
}
Tween Tweens::ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options) {
  return Bound("Tweens::ShakePosition").ShakePosition(target, duration, strength, options);
}
Sequence Tweens::NewSequence() { return Bound("Tweens::NewSequence").NewSequence(); }
int Tweens::Kill(const Transform& target) { return Bound("Tweens::Kill").Kill(target); }

}  // namespace sw
