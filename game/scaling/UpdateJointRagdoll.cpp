#include "game/scaling/UpdateJointRagdoll.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(UpdateJointRagdoll, "UpdateJointRagdoll")

namespace {

void CollectActive(sw::Transform& t, std::vector<sw::Ref<sw::Transform>>& out) {
  out.emplace_back(&t);
  for (sw::Transform* child : t.GetChildren()) {
    if (child->GetGameObject().IsActiveInHierarchy()) CollectActive(*child, out);
  }
}

}  // namespace

void UpdateJointRagdoll::Describe(sw::TypeBuilder<UpdateJointRagdoll>& t) {
  t.Field("isScaling", &UpdateJointRagdoll::isScaling);
}

void UpdateJointRagdoll::OnStart() {
  children.clear();
  CollectActive(GetTransform(), children);
  _connectedAnchor.assign(children.size(), glm::vec3(0.0f));
  _anchor.assign(children.size(), glm::vec3(0.0f));
  for (size_t i = 0; i < children.size(); ++i) {
    if (sw::CharacterJoint* joint = children[i]->GetComponent<sw::CharacterJoint>()) {
      // An automatic connected anchor is only worked out when the joint takes hold, at the next physics phase, and
      // switching the automatic configuration off here would leave it at zero: work it out now instead.
      if (joint->GetAutoConfigureConnectedAnchor()) joint->SetConnectedAnchor(joint->FindConnectedAnchor());
      _connectedAnchor[i] = joint->GetConnectedAnchor();
      _anchor[i] = joint->GetAnchor();
      joint->SetAutoConfigureConnectedAnchor(false);
    }
  }
}

void UpdateJointRagdoll::OnUpdate() {
  if (isScaling) UpdateRagdoll();
}

void UpdateJointRagdoll::UpdateRagdoll() {
  for (size_t i = 0; i < children.size(); ++i) {
    if (!children[i]) continue;
    if (sw::CharacterJoint* joint = children[i]->GetComponent<sw::CharacterJoint>()) {
      joint->SetConnectedAnchor(_connectedAnchor[i]);
      joint->SetAnchor(_anchor[i]);
    }
  }
}
