/*
 * Binds a stage's data and plays its effect. The required playerPos lets PlayerPos dereference it
 * without a test, while the judge and the effect may be left empty.
 */
#include "game/flow/Stage.h"

#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(Stage, "Stage")

void Stage::Describe(sw::TypeBuilder<Stage>& t) {
  t.Field("playerPos", &Stage::playerPos).Required();
  t.Field("isFinal", &Stage::isFinal);
  t.Field("fx_phaogiay", &Stage::fx_phaogiay);
  t.Field("actionController", &Stage::actionController);
  t.Operation("PlayFx", &Stage::PlayFx);
}

void Stage::PlayFx() {
  if (fx_phaogiay) fx_phaogiay->Play();  // a stage may have no celebration
}
