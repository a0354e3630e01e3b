/*
 * Switches a wooden object from its whole look to its pieces and gives it physics. The childMeshs
 * renderers start disabled; Shatter shows them in place of mesh and removes the rigid body, and
 * AddBody refuses a demolished object, so a broken one gets no new body.
 */
#include "game/scaling/WoodenObject.h"

#include "game/outcome/ImpactFx.h"
#include "game/scaling/SquashSettle.h"
#include "platform/audio/Audio.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"

SW_DEFINE_TYPE(WoodenObject, "WoodenObject")

void WoodenObject::Describe(sw::TypeBuilder<WoodenObject>& t) {
  t.Field("mesh", &WoodenObject::mesh).Required();
  t.Field("childMeshs", &WoodenObject::childMeshs);
  t.Field("fracture", &WoodenObject::fracture).Required();
  t.Field("box", &WoodenObject::box).Required();
}

void WoodenObject::OnCreate() { SetActiveChildMesh(false); }

void WoodenObject::SetActiveChildMesh(bool value) {
  for (const sw::Ref<sw::MeshRenderer>& renderer : childMeshs) {
    if (renderer) renderer->SetEnabled(value);
  }
}

void WoodenObject::Shatter() {
  // Tested before Demolish below, so a repeated call skips the crack and the effect but goes
  // through the rest.
  if (!fracture->IsDemolished()) {
    sw::Audio::Play("crack");
    if (ImpactFx* fx = GetComponent<ImpactFx>()) fx->Break();
  }
  // The settle's stand-in must not be taken for a piece.
  if (SquashSettle* settle = GetComponent<SquashSettle>()) settle->Stop();
  mesh->SetEnabled(false);
  SetActiveChildMesh(true);
  fracture->Demolish();
  box->SetEnabled(false);
  if (sw::RigidBody* body = GetComponent<sw::RigidBody>()) GetScene().Destroy(*body);
}

void WoodenObject::AddBody() {
  if (fracture->IsDemolished()) return;
  // One body per object: a box that is dropped and then pushed keeps its first.
  if (GetComponent<sw::RigidBody>() == nullptr) GetGameObject().AddComponent<sw::RigidBody>();
}
