#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

// The share of a joint's overstep past a limit undone each step.
constexpr float kLimitErrorReduction = 0.3f;
// Bullet's angle order for the joint frame: the middle angle, swing 2, must stay short of a right angle.
constexpr float kMaxSwing2 = 89.0f;  // degrees

// Joint frame in a body's frame: x along the twist axis, z along the swing axis made square to it.
glm::quat JointBasis(glm::vec3 axis, glm::vec3 swingAxis) {
  const glm::vec3 x = glm::normalize(axis);
  glm::vec3 z = swingAxis - x * glm::dot(swingAxis, x);
  if (glm::length(z) < 1e-4f) {
    z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  }
  z = glm::normalize(z);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

void PhysicsWorld::Impl::DropConstraint(JointProxy& j) {
  if (!j.constraint) return;
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = nullptr;
  j.b = nullptr;
}

void PhysicsWorld::Impl::RemoveConstraintsOf(const BodyProxy& b) {
  for (auto& j : joints) {
    if (j->a == &b || j->b == &b) DropConstraint(*j);
  }
}

void PhysicsWorld::Impl::SyncJoints(PhysicsWorld* self) {
  for (auto& jp : joints) {
    JointProxy& j = *jp;
    CharacterJoint& joint = *j.joint;
    if (j.ownEpoch != epoch) {
      j.own = joint.GetGameObject().GetComponent<RigidBody>();
      j.ownEpoch = epoch;
    }
    RigidBody* own = j.own;
    RigidBody* other = joint.connectedBody_.Get();
    if (own == nullptr || own == other) {
      if (!j.warned) {
        Log::Error("CharacterJoint on \"" + joint.GetName() + "\" " +
                   (own == nullptr ? "needs a RigidBody on its own object" : "is connected to its own body"));
        j.warned = true;
      }
      DropConstraint(j);
      continue;
    }
    BodyProxy* a = Usable(own, self);
    BodyProxy* b = Usable(other, self);
    if (a == nullptr || (other != nullptr && b == nullptr)) {
      DropConstraint(j);
      continue;
    }
    const int connectedId = other != nullptr ? other->GetInstanceID() : 0;
    if (j.configured && (j.ownId != own->GetInstanceID() || j.connectedId != connectedId)) {
      DropConstraint(j);
      j.configured = false;
    }
    if (!j.configured) Configure(j, joint, *a, b, own->GetInstanceID(), connectedId);
    if (j.constraint && (j.a != a || j.b != b)) DropConstraint(j);

    // A scale tween moves the anchors with it, so they are compared as scaled.
    const glm::vec3 anchor = a->frameScale * joint.anchor_;
    const glm::vec3 connectedAnchor = b != nullptr ? b->frameScale * joint.connectedAnchor_ : joint.connectedAnchor_;
    const glm::vec4 limits(joint.lowTwistLimit_, joint.highTwistLimit_, joint.swing1Limit_, joint.swing2Limit_);
    const bool reframe = !j.constraint || anchor != j.anchor || connectedAnchor != j.connectedAnchor ||
                         limits != j.limits || a->shapeRevision != j.revisionA ||
                         (b != nullptr && b->shapeRevision != j.revisionB);
    if (!reframe) continue;
    j.anchor = anchor;
    j.connectedAnchor = connectedAnchor;
    j.limits = limits;
    j.revisionA = a->shapeRevision;
    j.revisionB = b != nullptr ? b->shapeRevision : -1;
    const btTransform frameA = a->principal.inverse() * ToBt(j.anchor, j.basisA);
    const btTransform frameB =
        (b != nullptr ? b->principal.inverse() : btTransform::getIdentity()) * ToBt(j.connectedAnchor, j.basisB);
    // Each angle has its own limit, and its own row in the solver only while it is at one: unlike a cone, a limb
    // held against its twist limit is not pushed round the cone.
    if (!j.constraint) {
      btRigidBody& connected = b != nullptr ? *b->rigid : btTypedConstraint::getFixedBody();
      j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(connected, *a->rigid, frameB, frameA, RO_XYZ);
      for (int axis = 3; axis < 6; ++axis) {
        j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kLimitErrorReduction, axis);
      }
      world.addConstraint(j.constraint.get(), true);
      j.a = a;
      j.b = b;
    }
    j.constraint->setFrames(frameB, frameA);
    // Locked in place; the angles, as Bullet measures them, are the connected frame's in this body's.
    j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    const float swing2 = std::min(limits.w, kMaxSwing2);
    j.constraint->setAngularLowerLimit(ToBt(glm::radians(glm::vec3(-limits.y, -swing2, -limits.z))));
    j.constraint->setAngularUpperLimit(ToBt(glm::radians(glm::vec3(-limits.x, swing2, limits.z))));
    if (a->Dynamic()) a->rigid->activate(true);
    if (b != nullptr && b->Dynamic()) b->rigid->activate(true);
  }
}

void PhysicsWorld::Impl::Configure(JointProxy& j, CharacterJoint& joint, const BodyProxy& a, const BodyProxy* b,
                                   int ownId, int connectedId) {
  const glm::quat rotationB = b != nullptr ? b->syncedRotation : glm::quat(1, 0, 0, 0);
  j.basisA = JointBasis(joint.axis_, joint.swingAxis_);
  j.basisB = glm::normalize(glm::inverse(rotationB) * a.syncedRotation * j.basisA);
  // The bodies were just placed where their transforms are.
  if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = joint.FindConnectedAnchor();
  j.configured = true;
  j.ownId = ownId;
  j.connectedId = connectedId;
}

}  // namespace sw
