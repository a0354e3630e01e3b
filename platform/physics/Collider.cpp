/*
 * Ties a collider's enabled state to membership of a physics world: enabling adds it to the
 * running world, if there is one, and disabling or destroying removes it from the world it holds.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <stdexcept>

#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Collider, "Collider")

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("center", &Collider::center_);
  t.Field("isTrigger", &Collider::isTrigger_);
}

void Collider::SetCenter(glm::vec3 center) {
  // Tested before the assignment, so a throw leaves the old centre in place.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    throw std::invalid_argument("collider centre must be finite on \"" + GetName() + "\"");
  }
  center_ = center;
}

RigidBody* Collider::GetAttachedRigidBody() const { return GetComponentInParent<RigidBody>(); }

void Collider::OnEnabled() {
  if (PhysicsWorld* world = Physics::GetWorld()) world->Add(*this);
}

// Goes by world_, not Physics::GetWorld, so removal does not depend on which world is running now.
void Collider::OnDisabled() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::OnDestroyed() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace sw
