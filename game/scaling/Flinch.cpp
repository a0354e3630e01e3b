/*
 * Shakes an enemy's meshes along its right axis with a sine that fades to nothing over duration.
 * Play gathers the meshes on its first call and restarts the clock; OnUpdate hands Place a world
 * offset, which Place adds to each mesh's stored rest position. The end of the tremble leaves the
 * scared face on, while Stop, also run on disabling, hides it.
 */
#include "game/scaling/Flinch.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(Flinch, "Flinch")

void Flinch::Describe(sw::TypeBuilder<Flinch>& t) {
  t.Field("face", &Flinch::face);
  t.Field("duration", &Flinch::duration);
  t.Field("amount", &Flinch::amount);
  t.Field("frequency", &Flinch::frequency);
}

void Flinch::Collect() {
  collected_ = true;
  for (sw::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<sw::MeshRenderer>(true)) {
    const sw::GameObject& object = renderer->GetGameObject();
    // Moving an object with a collider or body would disturb physics, and moving the root would
    // shift the whole enemy.
    if (&object == &GetGameObject() || object.GetComponent<sw::Collider>() != nullptr ||
        object.GetComponent<sw::RigidBody>() != nullptr) {
      continue;
    }
    meshes_.push_back({&object.GetTransform(), object.GetTransform().GetLocalPosition()});
  }
}

void Flinch::Play() {
  if (face) face->SetActive(true);
  if (!collected_) Collect();
  // While a tremble runs the meshes are off their rest, so a repeated Play must not read their
  // positions as the new rest.
  if (!playing_) {
    for (Mesh& mesh : meshes_) {
      if (mesh.transform) mesh.rest = mesh.transform->GetLocalPosition();
    }
  }
  playing_ = true;
  time_ = 0.0f;
}

void Flinch::OnUpdate() {
  if (!playing_) return;
  time_ += sw::Time::Delta();
  if (time_ >= duration) {
    // A zero offset puts the meshes exactly back at rest, whatever the last swing was.
    Place(glm::vec3(0.0f));
    playing_ = false;
    return;
  }
  // Halfway, at 0.3 s of 0.6, fade is 0.5, so a reach of 0.035 is down to 0.0175.
  const float fade = 1.0f - time_ / duration;
  const float swing = std::sin(glm::two_pi<float>() * frequency * time_);
  Place(GetTransform().GetRight() * (amount * fade * swing));
}

void Flinch::Stop() {
  if (playing_) Place(glm::vec3(0.0f));
  playing_ = false;
  if (face) face->SetActive(false);
}

void Flinch::Place(glm::vec3 worldOffset) {
  for (const Mesh& mesh : meshes_) {
    if (!mesh.transform) continue;
    const sw::Transform* parent = mesh.transform->GetParent();
    glm::vec3 local = worldOffset;
    // Rest positions are in the parent's space, so the offset is rotated into it and divided by
    // its scale: under a parent scaled by 2, 0.03 in the world is 0.015 locally.
    if (parent != nullptr) local = parent->InverseTransformDirection(worldOffset) / parent->GetLossyScale();
    mesh.transform->SetLocalPosition(mesh.rest + local);
  }
}
