#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"

// Keeps a jointed body's anchors where they were captured while its object's scale tweens.
class UpdateJointRagdoll : public sw::Behaviour {
  SW_TYPE(UpdateJointRagdoll, sw::Behaviour)

  static void Describe(sw::TypeBuilder<UpdateJointRagdoll>& t);

  void OnStart() override;
  void OnUpdate() override;
  // Re-applies the captured anchors.
  void UpdateRagdoll();

  bool isScaling = false;  // true while the object's scale tween runs

 private:
  std::vector<sw::Ref<sw::Transform>> children;
  std::vector<glm::vec3> _connectedAnchor;
  std::vector<glm::vec3> _anchor;
};
