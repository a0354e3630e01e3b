#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"

// The enemy's body: captures its rest pose on creation and hands it to physics or back to the animator.
// Disabled while the animator drives the body; enabling it puts the body back into the rest pose.
class CharactorRagdoll : public sw::Behaviour {
  SW_TYPE(CharactorRagdoll, sw::Behaviour)

  static void Describe(sw::TypeBuilder<CharactorRagdoll>& t);

  void OnCreate() override;
  void OnEnabled() override { Reset(); }

  // Restores the captured pose and stops every body.
  void Reset();
  // Physics takes the body.
  void Enable();
  // The animator takes the body back.
  void Disable();
  // An impulse of dir · force on the pelvis.
  void AddForce(float force, glm::vec3 dir);
  sw::Transform& GetPelvisTrans() const;

  const std::vector<sw::Ref<sw::RigidBody>>& GetRig() const { return rig; }

 private:
  std::vector<sw::Ref<sw::RigidBody>> rig;  // the pelvis first
  std::vector<glm::vec3> posrig;
  std::vector<glm::quat> rotrig;
};
