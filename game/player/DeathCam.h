#pragma once

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"

// The camera's reaction when the player is beaten: the view sinks, rolls, then shakes.
class DeathCam : public sw::Behaviour {
  SW_TYPE(DeathCam, sw::Behaviour)

  static void Describe(sw::TypeBuilder<DeathCam>& t);

  void Dead();
  // Back to the rest pose; running tweens go on.
  void Reset();

  sw::Ref<sw::Transform> deathTrans;  // its world roll becomes the view's final roll
  float shakeFactor = 0.2f;           // m, shake amplitude on each axis
};
