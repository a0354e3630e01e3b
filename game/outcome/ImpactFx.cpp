/*
 * Answers a body's collisions with dust and a view shake, and a call to Break with splinters and a
 * fixed shake. Both paths share one spawner, which puts a timed copy of the effect in the scene.
 */
#include "game/outcome/ImpactFx.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/player/CameraShake.h"
#include "platform/math/Euler.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/resources/AssetRefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(ImpactFx, "ImpactFx")

void ImpactFx::Describe(sw::TypeBuilder<ImpactFx>& t) {
  t.Field("dust", &ImpactFx::dust);
  t.Field("splinters", &ImpactFx::splinters);
  t.Field("landingSpeed", &ImpactFx::landingSpeed);
  t.Field("shakePerSpeed", &ImpactFx::shakePerSpeed);
  t.Field("maxShake", &ImpactFx::maxShake);
  t.Field("breakShake", &ImpactFx::breakShake);
  t.Field("cooldown", &ImpactFx::cooldown);
  t.Field("effectLifetime", &ImpactFx::effectLifetime);
}

void ImpactFx::OnCollision(const sw::Collision& collision) {
  // The moving side raises the dust; what it lands on stays quiet, so one landing makes one puff.
  if (GetComponent<sw::RigidBody>() == nullptr) return;
  const float speed = glm::length(collision.GetRelativeVelocity());
  // Written as a negated test so that a NaN speed is turned away too. The contact count guards the
  // front() call below.
  if (!(speed >= landingSpeed) || collision.GetContactCount() == 0) return;
  const double now = sw::Time::Now();
  if (now - lastDust_ < cooldown) return;
  // Stamped only for a hit that passed every test, so weak contacts do not prolong the cooldown.
  lastDust_ = now;
  Spawn(dust, collision.GetContacts().front().point);
  // With the default values a 4 m/s landing adds 0.2, and from 11 m/s upward the cap of 0.55
  // holds.
  CameraShake::Add(std::min(maxShake, speed * shakePerSpeed));
}

void ImpactFx::Break() {
  Spawn(splinters, GetTransform().GetPosition());
  CameraShake::Add(breakShake);
}

void ImpactFx::Spawn(const sw::AssetRef<sw::Template>& effect, glm::vec3 position) {
  if (!effect) return;
  // Forward up: the effects burst into the air.
  sw::GameObject& clone = GetScene().Clone(*effect, position, sw::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
  GetScene().Destroy(clone, effectLifetime);
}
