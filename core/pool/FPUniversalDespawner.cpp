/*
 * Decides when a pooled object has served its time and hands it back to its pool. OnStart finds
 * the sound and particles to watch and starts the routines; OnFastInstantiate starts them again
 * for each later use, relying on what OnStart stored. Both a delay and a finished effect end in
 * Despawn, which looks up the pool and returns the object.
 */
#include "core/pool/FPUniversalDespawner.h"

#include "core/pool/FastPoolManager.h"
#include "core/utils/WaitUtils.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Tovrek::Core::Runtime::Pool {

SW_DEFINE_TYPE(FPUniversalDespawner, "Tovrek.Core.Runtime.Pool.FPUniversalDespawner")

void FPUniversalDespawner::Describe(sw::TypeBuilder<FPUniversalDespawner>& t) {
  t.Field("targetPoolID", &FPUniversalDespawner::targetPoolID);
  t.Field("despawnDelayed", &FPUniversalDespawner::despawnDelayed);
  t.Field("delay", &FPUniversalDespawner::delay);
  t.Field("despawnOnParticlesDead", &FPUniversalDespawner::despawnOnParticlesDead);
  t.Field("resetParticleSystem", &FPUniversalDespawner::resetParticleSystem);
  t.Field("despawnOnAudioSourceStop", &FPUniversalDespawner::despawnOnAudioSourceStop);
  // For pools that notify by SendMessage.
  t.Operation("OnFastInstantiate", &FPUniversalDespawner::OnFastInstantiate);
  t.Operation("OnFastDestroy", &FPUniversalDespawner::OnFastDestroy);
}

void FPUniversalDespawner::OnStart() {
  if (despawnDelayed) StartRoutine(Despawn(delay));
  if (despawnOnAudioSourceStop) {
    aSource = GetComponentInChildren<sw::AudioSource>();
    // Kept for later uses, where OnFastInstantiate reads it instead of searching again.
    needCheck = true;
  }
  if (despawnOnParticlesDead) {
    pSystem = GetComponentInChildren<sw::ParticleSystem>();
    needCheck = true;
  }
  if (needCheck) StartRoutine(CheckAlive());
}

void FPUniversalDespawner::OnFastInstantiate() {
  if (despawnDelayed) StartRoutine(Despawn(delay));
  if (needCheck) StartRoutine(CheckAlive());
  if (despawnOnParticlesDead && pSystem && resetParticleSystem) pSystem->Play(true);
}

void FPUniversalDespawner::OnFastDestroy() {
  // Keeps a delay or check from one use from running on into the next.
  StopAllRoutines();
  if (despawnOnParticlesDead && pSystem && resetParticleSystem) pSystem->Clear(true);
}

sw::Routine FPUniversalDespawner::Despawn(float despawn_delay) {
  co_await sw::WaitForSeconds{despawn_delay};
  // Ends every routine of this component, a running CheckAlive among them; this step still runs on to its end.
  StopAllRoutines();
  // Without a manager the object stays where it is and an error is logged; with a manager but no
  // matching pool, nothing more happens.
  if (FastPoolManager::Instance()) {
    const std::shared_ptr<FastPool> pool = FastPoolManager::GetPool(targetPoolID, &GetGameObject(), false);
    if (pool) pool->FastDestroy(&GetGameObject());
  } else {
    sw::Log::Error(
        "FastPoolManager is not present in the scene or being disabled! AutoDespawn will not working on GameObject " +
        GetName());
  }
}

sw::Routine FPUniversalDespawner::CheckAlive() {
  for (;;) {
    co_await Utils::WaitUtils::Wait1Sec();
    // A missing source or particle system never counts as finished. When both are watched,
    // whichever ends first sends the object back.
    if (despawnOnAudioSourceStop && aSource && !aSource->IsPlaying()) {
      StartRoutine(Despawn(0.0f));
      co_return;
    }
    if (despawnOnParticlesDead && pSystem && !pSystem->IsAlive(true)) {
      StartRoutine(Despawn(0.0f));
      co_return;
    }
  }
}

}  // namespace Tovrek::Core::Runtime::Pool
