/*
 * Supplies the burst that both of the canister's scalings hand to RunScale as their last
 * completion step: event, sound, shake, optional effect, then a timed switch-off.
 */
#include "game/scaling/Gas.h"

#include "game/flow/GameEvents.h"
#include "game/player/CameraShake.h"
#include "platform/audio/Audio.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(Gas, "Gas")

void Gas::Describe(sw::TypeBuilder<Gas>& t) {
  t.Field("anim", &Gas::anim);
  t.Field("fx_Aoe", &Gas::fx_Aoe);
  t.Field("burstShake", &Gas::burstShake);
}

std::function<void()> Gas::BurstStep() {
  // The callback runs after the tween, so it keeps a Ref it can test.
  sw::Ref<Gas> self = this;
  return [self] {
    if (!self) return;
    GameEvents::Emit("gas-burst", {{"object", GameEvents::NameOf(self->GetGameObject())}});
    sw::Audio::Play("burst");
    CameraShake::Add(self->burstShake);
    if (self->fx_Aoe) self->fx_Aoe->Play();
    self->StartRoutine(self->DeActiveDelay());
  };
}

sw::Routine Gas::DeActiveDelay() {
  co_await sw::WaitForSeconds{0.3f};
  GetGameObject().SetActive(false);
}
