/*
 * Holds a rigid body's settings and passes its motion calls to the physics world it has joined.
 * While world_ is set, velocities, impulses, forces and sleep go through that world; while it is
 * null, velocities live in the body's own fields. Mass and drags are only stored here, and the
 * world reads them when it syncs. The lifecycle hooks join and leave the world, and tell it when a
 * body comes or goes.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Finite.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(RigidBody, "RigidBody")

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  t.Field("mass", &RigidBody::mass_);
  t.Field("useGravity", &RigidBody::useGravity_);
  t.Field("isKinematic", &RigidBody::isKinematic_);
  t.Field("drag", &RigidBody::drag_);
  t.Field("angularDrag", &RigidBody::angularDrag_);
  // Fields are bound straight to the members, past the setters, so the setters' lower bounds are
  // tested again here.
  t.Check(+[](const RigidBody& body, ReadContext& ctx) {
    // Negated so that NaN, which compares false with everything, fails as well.
    if (!(body.mass_ > 0.0f)) {
      ReadContext::Scope at(ctx, "mass");
      ctx.Fail("a mass of more than 0");
    }
    if (body.drag_ < 0.0f) {
      ReadContext::Scope at(ctx, "drag");
      ctx.Fail("a drag of 0 or more");
    }
    if (body.angularDrag_ < 0.0f) {
      ReadContext::Scope at(ctx, "angularDrag");
      ctx.Fail("an angular drag of 0 or more");
    }
  });
}

void RigidBody::SetMass(float kg) {
  if (!std::isfinite(kg) || !(kg > 0.0f)) {
    throw std::invalid_argument("mass must be more than 0, got " + std::to_string(kg) + " on \"" + GetName() + "\"");
  }
  mass_ = kg;
}

void RigidBody::SetDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0.0f) {
    throw std::invalid_argument("drag must be 0 or more on \"" + GetName() + "\"");
  }
  drag_ = perSecond;
}

void RigidBody::SetAngularDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0.0f) {
    throw std::invalid_argument("angular drag must be 0 or more on \"" + GetName() + "\"");
  }
  angularDrag_ = perSecond;
}

glm::vec3 RigidBody::GetVelocity() const { return world_ != nullptr ? world_->GetVelocity(*this) : velocity_; }

void RigidBody::SetVelocity(glm::vec3 velocity) {
  if (!IsFinite(velocity)) throw std::invalid_argument("velocity must be finite on \"" + GetName() + "\"");
  if (world_ != nullptr) {
    world_->SetVelocity(*this, velocity);
  } else {
    velocity_ = velocity;
  }
}

glm::vec3 RigidBody::GetAngularVelocity() const {
  return world_ != nullptr ? world_->GetAngularVelocity(*this) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
  if (!IsFinite(velocity)) throw std::invalid_argument("angular velocity must be finite on \"" + GetName() + "\"");
  if (world_ != nullptr) {
    world_->SetAngularVelocity(*this, velocity);
  } else {
    angularVelocity_ = velocity;
  }
}

// Outside a world the velocity changes at once by impulse over mass: 10 N·s on 2 kg adds 5 m/s. A
// kinematic body ignores it there.
void RigidBody::AddImpulse(glm::vec3 impulse) {
  if (!IsFinite(impulse)) throw std::invalid_argument("impulse must be finite on \"" + GetName() + "\"");
  if (world_ != nullptr) {
    world_->AddImpulse(*this, impulse);
  } else if (!isKinematic_) {
    velocity_ += impulse / mass_;
  }
}

void RigidBody::AddForce(glm::vec3 force) {
  if (!IsFinite(force)) throw std::invalid_argument("force must be finite on \"" + GetName() + "\"");
  // A force needs a step's time to become velocity, so outside a world it is checked and then
  // dropped.
  if (world_ != nullptr) world_->AddForce(*this, force);
}

bool RigidBody::IsSleeping() const { return world_ != nullptr && world_->IsSleeping(*this); }

void RigidBody::WakeUp() {
  if (world_ != nullptr) world_->WakeUp(*this);
}

void RigidBody::OnCreate() {
  if (PhysicsWorld* world = Physics::GetWorld()) world->OnBodiesChanged();
}

void RigidBody::OnEnabled() {
  if (PhysicsWorld* world = Physics::GetWorld()) world->Add(*this);
}

void RigidBody::OnDisabled() {
  // Leaves the world it joined, which need not be the one bound to Physics now.
  if (world_ != nullptr) world_->Remove(*this);
}

void RigidBody::OnDestroyed() {
  if (world_ != nullptr) world_->Remove(*this);
  // Told after the removal, so colliders looking for their body again do so once this one has
  // left.
  if (PhysicsWorld* world = Physics::GetWorld()) world->OnBodiesChanged();
}

}  // namespace sw
