#pragma once

#include "game/scaling/ScalableObject.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/routine/Routine.h"

// The gas canister: whichever way it is scaled, it bursts when its tween ends and is gone 0.3 s later.
// What the burst does is the stage's decision.
class Gas : public ScalableObject {
  SW_TYPE(Gas, ScalableObject)

  static void Describe(sw::TypeBuilder<Gas>& t);

  Gas() { objType = ScalableObjectType::Gas; }

  // The canister's own scalings: no joint step, and the completion ends with the burst.
  void ScaleUp() override { RunScale(maxScale, ScaleType::UP, Joints::Untouched, BurstStep()); }
  void ScaleDown() override { RunScale(minScale, ScaleType::DOWN, Joints::Untouched, BurstStep()); }

 private:
  std::function<void()> BurstStep();
  sw::Routine DeActiveDelay();

  sw::Ref<sw::Animator> anim;          // unused
  sw::Ref<sw::ParticleSystem> fx_Aoe;  // the burst; usually beside the canister, so it outlives it
  float burstShake = 0.7f;             // the view's shake at the burst, trauma 0 to 1
};
