#include "game/player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(CameraShake, "CameraShake")

namespace {

// A smooth wobble from -1 to 1: sines of unrelated rates, so it never repeats visibly. No random draws: the world's
// random sequence belongs to the game.
float Wobble(float t, float phase) {
  return 0.6f * std::sin(t + phase) + 0.4f * std::sin(2.13f * t + 1.7f * phase + 0.5f);
}

}  // namespace

void CameraShake::Describe(sw::TypeBuilder<CameraShake>& t) {
  t.Field("maxOffset", &CameraShake::maxOffset);
  t.Field("maxRoll", &CameraShake::maxRoll);
  t.Field("frequency", &CameraShake::frequency);
  t.Field("decay", &CameraShake::decay);
}

void CameraShake::Add(float trauma) {
  if (const sw::Ref<CameraShake> shake = Instance(); shake && shake->IsActiveAndEnabled()) {
    shake->trauma_ = std::clamp(shake->trauma_ + trauma, 0.0f, 1.0f);
  }
}

void CameraShake::OnStart() { StartRoutine(RestoreAtEndOfFrames()); }

void CameraShake::OnUpdate() {
  if (!(trauma_ > 0.0f)) return;
  const float dt = sw::Time::Delta();
  time_ += dt;
  const float amount = trauma_ * trauma_;
  trauma_ = std::max(0.0f, trauma_ - decay * dt);
  const float t = time_ * glm::two_pi<float>() * frequency;
  sw::Transform& transform = GetTransform();
  restPosition_ = transform.GetLocalPosition();
  restRotation_ = transform.GetLocalRotation();
  const glm::vec3 offset = maxOffset * amount * glm::vec3(Wobble(t, 0.0f), Wobble(t, 2.1f), 0.0f);
  const float roll = glm::radians(maxRoll * amount * Wobble(t, 4.3f));
  transform.SetLocalPosition(restPosition_ + restRotation_ * offset);
  // A rotation is stored normalised, which gives back the camera's usual rest (none) exactly but perhaps not
  // another: the roll waits for that rest.
  if (restRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    transform.SetLocalRotation(glm::angleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f)));
  }
  // As stored (a rotation is kept normalised), so that the end of the frame knows its own placement again.
  shakenPosition_ = transform.GetLocalPosition();
  shakenRotation_ = transform.GetLocalRotation();
  shaken_ = true;
}

void CameraShake::OnDisabled() { Restore(); }

sw::Routine CameraShake::RestoreAtEndOfFrames() {
  for (;;) {
    co_await sw::WaitForEndOfFrame{};
    Restore();
    co_await sw::WaitForNextFrame{};
  }
}

void CameraShake::Restore() {
  if (!shaken_) return;
  shaken_ = false;
  // Something else placed the camera since (the death camera's tweens): its placement stands.
  sw::Transform& transform = GetTransform();
  if (transform.GetLocalPosition() != shakenPosition_ || transform.GetLocalRotation() != shakenRotation_) return;
  transform.SetLocalPosition(restPosition_);
  transform.SetLocalRotation(restRotation_);
}
