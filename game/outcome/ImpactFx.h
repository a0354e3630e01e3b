#pragma once

#include <glm/vec3.hpp>

#include "platform/resources/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

// What a hit looks like, on a plank or a box: a puff of dust where it lands hard enough, splinters when it breaks,
// and a shake of the view that grows with the speed of the hit. Only the picture changes: the effects have no
// bodies and draw on random streams of their own.
class ImpactFx : public sw::Behaviour {
  SW_TYPE(ImpactFx, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ImpactFx>& t);

  void OnCollision(const sw::Collision& collision) override;
  // The object breaks: splinters where it was.
  void Break();

 private:
  void Spawn(const sw::AssetRef<sw::Template>& effect, glm::vec3 position);

  sw::AssetRef<sw::Template> dust;
  sw::AssetRef<sw::Template> splinters;
  float landingSpeed = 2.5f;    // m/s, the slowest contact that raises dust
  float shakePerSpeed = 0.05f;  // trauma per m/s of the contact
  float maxShake = 0.55f;       // trauma of the hardest landing
  float breakShake = 0.4f;      // trauma when it breaks
  float cooldown = 0.35f;       // s between two puffs of the same object
  float effectLifetime = 2.5f;  // s before a spawned effect goes

  double lastDust_ = -1.0e9;  // s
};
