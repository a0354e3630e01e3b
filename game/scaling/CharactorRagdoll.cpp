/*
 * Records the local pose of each rigid body under the object, then switches the body between
 * animator and physics. The three lists run in parallel: index i is one bone in all of them.
 * Enabling the component leads to Reset through OnEnabled, so a ragdoll starts from the recorded
 * pose and at rest.
 */
#include "game/scaling/CharactorRagdoll.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

SW_DEFINE_TYPE(CharactorRagdoll, "CharactorRagdoll")

void CharactorRagdoll::Describe(sw::TypeBuilder<CharactorRagdoll>& t) {
  t.Field("rig", &CharactorRagdoll::rig);
  t.Field("posrig", &CharactorRagdoll::posrig);
  t.Field("rotrig", &CharactorRagdoll::rotrig);
}

void CharactorRagdoll::OnCreate() {
  // Whatever the data held is replaced by the bodies found now; the first one found serves as the
  // pelvis.
  rig.clear();
  for (sw::RigidBody* body : GetGameObject().GetComponentsInChildren<sw::RigidBody>()) rig.emplace_back(body);
  posrig.assign(rig.size(), glm::vec3(0.0f));
  rotrig.assign(rig.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  for (size_t i = 0; i < rig.size(); ++i) {
    posrig[i] = rig[i]->GetTransform().GetLocalPosition();
    rotrig[i] = rig[i]->GetTransform().GetLocalRotation();
  }
}

void CharactorRagdoll::Reset() {
  for (size_t i = 0; i < rig.size() && i < posrig.size() && i < rotrig.size(); ++i) {
    if (!rig[i]) continue;
    sw::Transform& bone = rig[i]->GetTransform();
    bone.SetLocalPosition(posrig[i]);
    bone.SetLocalRotation(rotrig[i]);
    // Without this, speed left from an earlier fall would carry the bones out of the restored
    // pose.
    rig[i]->SetVelocity(glm::vec3(0.0f));
    rig[i]->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void CharactorRagdoll::Enable() {
  // The animator goes off first, so that it does not pose the bones physics is taking over.
  if (sw::Animator* animator = GetComponent<sw::Animator>()) animator->SetEnabled(false);
  SetEnabled(true);
}

void CharactorRagdoll::Disable() {
  if (sw::Animator* animator = GetComponent<sw::Animator>()) animator->SetEnabled(true);
  SetEnabled(false);
}

// With no bodies in the rig, at(0) throws std::out_of_range; GetPelvisTrans does the same.
void CharactorRagdoll::AddForce(float force, glm::vec3 dir) { rig.at(0)->AddImpulse(dir * force); }

sw::Transform& CharactorRagdoll::GetPelvisTrans() const { return rig.at(0)->GetTransform(); }
