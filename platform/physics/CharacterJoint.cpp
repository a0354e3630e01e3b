/*
 * Holds the settings of a limited ball joint and signs the joint in and out of the physics world
 * as it is enabled, disabled or destroyed. Setters and the Check on loaded data share the same
 * range tests, the setters throwing and the Check reporting against a field. Apart from
 * FindConnectedAnchor, which works out an anchor from the current transforms, the code here only
 * stores values; it does not simulate.
 */
#include "platform/physics/CharacterJoint.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Finite.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(CharacterJoint, "CharacterJoint")

namespace {

// The finite test is needed because an infinite vector has an infinite length, which would pass as
// non-zero.
bool UsableAxis(glm::vec3 v) { return IsFinite(v) && glm::length(v) > 1e-6f; }
// Equal limits are allowed and leave a single twist angle. NaN fails the comparisons and is
// refused.
bool TwistInRange(float low, float high) { return low >= -180.0f && high <= 180.0f && low <= high; }
bool SwingInRange(float degrees) { return degrees >= 0.0f && degrees <= 180.0f; }

// A lossy scale as the joint's anchors see it: no component nearer zero than a tiny one.
glm::vec3 AnchorScale(glm::vec3 scale) {
  constexpr float kMin = 1e-4f;
  for (int i = 0; i < 3; ++i) {
    // Keeps the sign: -0.00001 becomes -0.0001, and 0 becomes 0.0001. The negated comparison also
    // catches NaN, which turns into +kMin.
    if (!(std::abs(scale[i]) >= kMin)) scale[i] = scale[i] < 0.0f ? -kMin : kMin;
  }
  return scale;
}

}  // namespace

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
  t.Field("connectedBody", &CharacterJoint::connectedBody_);
  t.Field("anchor", &CharacterJoint::anchor_);
  t.Field("connectedAnchor", &CharacterJoint::connectedAnchor_);
  t.Field("autoConfigureConnectedAnchor", &CharacterJoint::autoConfigureConnectedAnchor_);
  t.Field("axis", &CharacterJoint::axis_);
  t.Field("swingAxis", &CharacterJoint::swingAxis_);
  t.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit_);
  t.Field("highTwistLimit", &CharacterJoint::highTwistLimit_);
  t.Field("swing1Limit", &CharacterJoint::swing1Limit_);
  t.Field("swing2Limit", &CharacterJoint::swing2Limit_);
  t.Check(+[](const CharacterJoint& joint, ReadContext& ctx) {
    if (!UsableAxis(joint.axis_)) {
      ReadContext::Scope at(ctx, "axis");
      ctx.Fail("a non-zero axis");
    }
    if (!UsableAxis(joint.swingAxis_)) {
      ReadContext::Scope at(ctx, "swingAxis");
      ctx.Fail("a non-zero axis");
    }
    // The rule ties two fields together, so a fault in either limit is reported under the low one.
    if (!TwistInRange(joint.lowTwistLimit_, joint.highTwistLimit_)) {
      ReadContext::Scope at(ctx, "lowTwistLimit");
      ctx.Fail("twist limits from -180 to 180 degrees, low no more than high");
    }
    if (!SwingInRange(joint.swing1Limit_)) {
      ReadContext::Scope at(ctx, "swing1Limit");
      ctx.Fail("a swing limit from 0 to 180 degrees");
    }
    if (!SwingInRange(joint.swing2Limit_)) {
      ReadContext::Scope at(ctx, "swing2Limit");
      ctx.Fail("a swing limit from 0 to 180 degrees");
    }
  });
}

void CharacterJoint::SetAnchor(glm::vec3 anchor) {
  if (!IsFinite(anchor)) throw std::invalid_argument("joint anchor must be finite on \"" + GetName() + "\"");
  anchor_ = anchor;
}

// The autoConfigureConnectedAnchor flag is on by default and is not cleared here, so a caller who
// wants this value kept turns it off too.
void CharacterJoint::SetConnectedAnchor(glm::vec3 anchor) {
  if (!IsFinite(anchor)) throw std::invalid_argument("joint connected anchor must be finite on \"" + GetName() + "\"");
  connectedAnchor_ = anchor;
}

// Takes the anchor to world space, then undoes the connected body's position, rotation and scale
// in that order. With this body at (0, 1, 0), unrotated, scale 2 and anchor (0, 0.5, 0), the world
// point is (0, 2, 0); a connected body at (0, 3, 0), unrotated, scale 2, gives (0, -0.5, 0).
glm::vec3 CharacterJoint::FindConnectedAnchor() const {
  const Transform& own = GetTransform();
  const glm::vec3 world = own.GetPosition() + own.GetRotation() * (AnchorScale(own.GetLossyScale()) * anchor_);
  const RigidBody* other = connectedBody_.Get();
  // A destroyed connected body reads as null too, so the result is then in world space.
  if (other == nullptr) return world;
  const Transform& t = other->GetTransform();
  // AnchorScale keeps a zero scale from dividing by zero.
  return glm::inverse(t.GetRotation()) * (world - t.GetPosition()) / AnchorScale(t.GetLossyScale());
}

void CharacterJoint::SetAxis(glm::vec3 axis) {
  if (!UsableAxis(axis)) throw std::invalid_argument("joint axis must be non-zero and finite on \"" + GetName() + "\"");
  axis_ = axis;
}

void CharacterJoint::SetSwingAxis(glm::vec3 axis) {
  if (!UsableAxis(axis)) {
    throw std::invalid_argument("joint swing axis must be non-zero and finite on \"" + GetName() + "\"");
  }
  swingAxis_ = axis;
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  if (!TwistInRange(low, high)) {
    throw std::invalid_argument("twist limits must lie from -180 to 180 degrees, low no more than high, on \"" +
                                GetName() + "\"");
  }
  lowTwistLimit_ = low;
  highTwistLimit_ = high;
}

void CharacterJoint::SetSwing1Limit(float degrees) {
  if (!SwingInRange(degrees))
    throw std::invalid_argument("swing limits lie from 0 to 180 degrees on \"" + GetName() + "\"");
  swing1Limit_ = degrees;
}

void CharacterJoint::SetSwing2Limit(float degrees) {
  if (!SwingInRange(degrees))
    throw std::invalid_argument("swing limits lie from 0 to 180 degrees on \"" + GetName() + "\"");
  swing2Limit_ = degrees;
}

// With no physics world at hand the joint stays unregistered, and world_ remains null.
void CharacterJoint::OnEnabled() {
  if (PhysicsWorld* world = Physics::GetWorld()) world->Add(*this);
}

// Leaves through world_, not Physics::GetWorld(), which could by now answer with a different
// world.
void CharacterJoint::OnDisabled() {
  if (world_ != nullptr) world_->Remove(*this);
}

void CharacterJoint::OnDestroyed() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace sw
