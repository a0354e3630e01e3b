#include "scaling/Wood.h"

#include "audio/Audio.h"
#include "log/Log.h"
#include "physics/RigidBody.h"
#include "reflect/TypeBuilder.h"
#include "scene/Scene.h"

SW_DEFINE_TYPE(Wood, "Wood")

void Wood::Describe(sw::TypeBuilder<Wood>& t) {
  t.Field("fracture", &Wood::fracture).Required();
  t.Field("box", &Wood::box).Required();
  t.Field("mesh", &Wood::mesh).Required();
  t.Field("childMeshs", &Wood::childMeshs);
}

void Wood::OnCreate() { SetActiveChildMesh(false); }

void Wood::SetActiveChildMesh(bool value) {
  for (const sw::Ref<sw::MeshRenderer>& renderer : childMeshs) {
    if (renderer) renderer->SetEnabled(value);
  }
}

void Wood::Break() {
  sw::Audio::Play("crack");
  mesh->SetEnabled(false);
  SetActiveChildMesh(true);
  fracture->Demolish();
  box->SetEnabled(false);
  // Nothing is left of it but an empty body: it goes, rather than falling for ever.
  if (sw::RigidBody* body = GetComponent<sw::RigidBody>()) GetScene().Destroy(*body);
}

void Wood::Fall() {
  sw::Log::Info("fall wood");
  if (GetComponent<sw::RigidBody>() == nullptr) GetGameObject().AddComponent<sw::RigidBody>();
}
