#pragma once

#include "core/pool/IFastPoolItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Pool {

// Sends its object back to the pool `targetPoolID` after `delay` seconds, or once its sound has stopped
// or its particles have died out (checked every second). Its routines run while the object is out of
// the pool; a pool that notifies it stops them when the object is put back.
class FPUniversalDespawner : public sw::Behaviour, public IFastPoolItem {
  SW_TYPE(FPUniversalDespawner, sw::Behaviour)

  static void Describe(sw::TypeBuilder<FPUniversalDespawner>& t);

  void OnStart() override;
  void OnFastInstantiate() override;
  void OnFastDestroy() override;

  sw::Routine Despawn(float despawn_delay);
  sw::Routine CheckAlive();

  int GetTargetPoolID() const { return targetPoolID; }
  void SetTargetPoolID(int id) { targetPoolID = id; }
  bool GetDespawnDelayed() const { return despawnDelayed; }
  float GetDelay() const { return delay; }
  bool GetDespawnOnParticlesDead() const { return despawnOnParticlesDead; }
  bool GetResetParticleSystem() const { return resetParticleSystem; }
  bool GetDespawnOnAudioSourceStop() const { return despawnOnAudioSourceStop; }

 private:
  int targetPoolID = 0;
  bool despawnDelayed = false;
  float delay = 0.0f;  // s
  bool despawnOnParticlesDead = false;
  bool resetParticleSystem = false;
  bool despawnOnAudioSourceStop = false;
  bool needCheck = false;
  sw::Ref<sw::AudioSource> aSource;
  sw::Ref<sw::ParticleSystem> pSystem;
};

}  // namespace Tovrek::Core::Runtime::Pool
