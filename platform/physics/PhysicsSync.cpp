#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

constexpr float kMinFrameScale = 1e-4f;  // a zero scale still gives a joint frame to divide by

// Bullet damps by (1 - d)^dt; drag here means a factor of 1 / (1 + drag · dt) per step.
btScalar DampingFor(float drag) {
  if (drag <= 0.0f) return 0.0f;
  const double step = PhysicsWorld::kFixedStep;
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * step, -1.0 / step));
}

// A body's lossy scale as its joint anchors see it: no component nearer zero than kMinFrameScale.
glm::vec3 FrameScale(glm::vec3 scale) {
  for (int i = 0; i < 3; ++i) {
    if (!(std::abs(scale[i]) >= kMinFrameScale)) scale[i] = scale[i] < 0.0f ? -kMinFrameScale : kMinFrameScale;
  }
  return scale;
}

// A collider's place in the frame of its body (an ancestor or its own transform), in metres, from the local
// transforms between them alone: as the body moves, that place stays the same bit for bit.
void PlaceInBody(const Transform& t, const Transform& body, glm::vec3 center, glm::vec3& position,
                 glm::quat& rotation) {
  glm::vec3 p = center;
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  for (const Transform* x = &t; x != &body; x = x->GetParent()) {
    p = x->GetLocalPosition() + x->GetLocalRotation() * (x->GetLocalScale() * p);
    q = x->GetLocalRotation() * q;
  }
  position = body.GetLossyScale() * p;
  rotation = glm::normalize(q);
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction;
}

}  // namespace

PhysicsWorld::BodyProxy* PhysicsWorld::Impl::Usable(RigidBody* body, const PhysicsWorld* self) const {
  if (body == nullptr || body->world_ != self || body->proxy_ == nullptr) return nullptr;
  return body->proxy_->inWorld ? body->proxy_ : nullptr;
}

void PhysicsWorld::Impl::Sync(PhysicsWorld* self, bool phase) {
  Sweep();
  ReadBodies(self, phase);
  SyncColliders(self);
  ApplyBodies();
  // Joints only bind the steps; a query between phases needs the shapes where they are, not the joints.
  if (phase) SyncJoints(self);
  WakeQueued();
}

void PhysicsWorld::Impl::Sweep() {
  if (!anyRemoved) return;
  anyRemoved = false;
  for (auto& j : joints) {
    if (j->joint == nullptr) DropConstraint(*j);
  }
  std::erase_if(joints, [](const auto& j) { return j->joint == nullptr; });

  for (auto& b : bodies) {
    if (Alive(*b)) continue;
    RemoveConstraintsOf(*b);
    if (b->inWorld) world.removeRigidBody(b->rigid.get());
    b->inWorld = false;
    for (auto& c : colliders) {
      if (c->owner == b.get()) Unplace(*c);
    }
  }
  std::erase_if(bodies, [](const auto& b) { return !Alive(*b); });

  for (auto& c : colliders) {
    if (c->collider == nullptr) Unplace(*c);
  }
  std::erase_if(colliders, [](const auto& c) { return c->collider == nullptr; });
  writeOrderDirty = true;
}

glm::vec3 PhysicsWorld::Impl::ParentScale(const Transform& t) {
  return t.GetParent() != nullptr ? t.GetParent()->GetLossyScale() : glm::vec3(1.0f);
}

void PhysicsWorld::Impl::Remember(BodyProxy& b) {
  const Transform& t = *b.transform;
  b.syncedPosition = t.GetPosition();
  b.syncedRotation = t.GetRotation();
  b.syncedLocalPosition = t.GetLocalPosition();
  b.syncedLocalRotation = t.GetLocalRotation();
  b.syncedParentScale = ParentScale(t);
}

// A dynamic body that only the objects above it moved, their scales unchanged. It stays where the simulation has
// it: a ragdoll does not swing round with the root that turns above it. A change of scale above it still moves it,
// so that a scaled ragdoll keeps its joints, and so does code placing a dynamic body above it, which brings the
// bodies below along. Asked parents first.
bool PhysicsWorld::Impl::Carried(const BodyProxy& b) {
  if (!b.inWorld || b.kinematic || b.driven || b.body->IsKinematic()) return false;
  if (b.parentBody != nullptr && b.parentBody->Dynamic() && b.parentBody->movedByCode) return false;
  const Transform& t = *b.transform;
  return (t.GetPosition() != b.syncedPosition || t.GetRotation() != b.syncedRotation) &&
         t.GetLocalPosition() == b.syncedLocalPosition && t.GetLocalRotation() == b.syncedLocalRotation &&
         ParentScale(t) == b.syncedParentScale;
}

void PhysicsWorld::Impl::SortWriteOrder() {
  if (!writeOrderDirty) return;
  writeOrder.clear();
  for (auto& b : bodies) writeOrder.push_back(b.get());
  std::stable_sort(writeOrder.begin(), writeOrder.end(),
                   [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
  writeOrderDirty = false;
}

bool PhysicsWorld::Impl::SameChain(const std::vector<const Transform*>& chain, const Transform& t,
                                   uint64_t& reparents) {
  if (reparents == Transform::GetReparents()) return true;
  reparents = Transform::GetReparents();
  size_t i = 0;
  for (const Transform* x = &t; x != nullptr; x = x->GetParent(), ++i) {
    if (i >= chain.size() || chain[i] != x) return false;
  }
  return i == chain.size();
}

void PhysicsWorld::Impl::KeepChain(std::vector<const Transform*>& chain, const Transform& t) {
  chain.clear();
  for (const Transform* x = &t; x != nullptr; x = x->GetParent()) chain.push_back(x);
}

void PhysicsWorld::Impl::FindAbove(BodyProxy& b, const PhysicsWorld* self) {
  const Transform& t = *b.transform;
  int depth = 0;
  b.parentBody = nullptr;
  for (const Transform* p = t.GetParent(); p != nullptr; p = p->GetParent()) {
    ++depth;
    if (b.parentBody != nullptr) continue;
    if (RigidBody* above = p->GetGameObject().GetComponent<RigidBody>(); above != nullptr && above->world_ == self) {
      b.parentBody = above->proxy_;
    }
  }
  if (depth != b.depth) writeOrderDirty = true;
  b.depth = depth;
  b.driver = b.body->GetGameObject().GetComponentInParent<AnimationDriver>();
  KeepChain(b.chain, t);
  b.epoch = epoch;
  b.census = ObjectCensus::GetChanges();
  b.seenAt = 0;
}

void PhysicsWorld::Impl::ReadBodies(const PhysicsWorld* self, bool phase) {
  for (auto& b : bodies) {
    if (b->epoch != epoch || b->census != ObjectCensus::GetChanges() ||
        !SameChain(b->chain, *b->transform, b->reparents)) {
      FindAbove(*b, self);
    }
    if (phase) b->driven = b->driver != nullptr && b->driver->IsDriving();
  }
  // Parents first: a body put back takes the bodies below it along.
  SortWriteOrder();
  for (BodyProxy* b : writeOrder) {
    // Unmoved since it was last read, it is where the last sync or write-back left it, which is where it was.
    if (b->seenAt != 0 && b->transform->GetMovedAt() <= b->seenAt) {
      b->movedByCode = false;
      continue;
    }
    Transform& t = *b->transform;
    if (Carried(*b)) {
      t.SetPositionAndRotation(b->syncedPosition, b->syncedRotation);
      Remember(*b);
    }
    b->framePosition = t.GetPosition();
    b->frameRotation = t.GetRotation();
    b->frameScale = FrameScale(t.GetLossyScale());
    b->movedByCode = b->framePosition != b->syncedPosition || b->frameRotation != b->syncedRotation;
    b->seenAt = Transform::GetChanges();
  }
}

RigidBody* PhysicsWorld::Impl::Attached(ColliderProxy& c) {
  if (c.epoch != epoch || !SameChain(c.chain, *c.transform, c.reparents)) {
    c.attached = c.collider->GetAttachedRigidBody();
    KeepChain(c.chain, *c.transform);
    c.epoch = epoch;
    c.seenAt = 0;
  }
  return c.attached;
}

void PhysicsWorld::Impl::SyncColliders(PhysicsWorld* self) {
  for (auto& cp : colliders) {
    ColliderProxy& c = *cp;
    Collider& collider = *c.collider;
    const Transform& t = *c.transform;
    const int layer = collider.GetGameObject().GetLayer();
    // While no body came or went and its transform has not moved (a reparent above it moves it too), it belongs to
    // the body found last time; then nothing is to do while it is as it was.
    if (c.seenAt != 0 && c.epoch == epoch && t.GetMovedAt() <= c.seenAt && collider.IsTrigger() == c.trigger &&
        collider.GetCenter() == c.center && layer == c.layer && SameShape(collider.GetShape(), c.keyShape)) {
      continue;
    }
    RigidBody* attached = Attached(c);
    BodyProxy* owner = nullptr;
    if (attached != nullptr && attached->world_ == self) owner = attached->proxy_;
    const bool trigger = collider.IsTrigger();
    Slot slot = Slot::None;
    if (attached == nullptr) {
      slot = trigger ? Slot::StaticTrigger : Slot::StaticSolid;
    } else if (owner != nullptr) {
      slot = trigger ? Slot::BodyTrigger : Slot::BodySolid;
    }

    const glm::vec3 center = collider.GetCenter();
    const ColliderShape shape = collider.GetShape();
    c.seenAt = Transform::GetChanges();
    c.center = center;
    c.trigger = trigger;

    const glm::vec3 scale = t.GetLossyScale();
    if (!SameShape(shape, c.keyShape) || scale != c.keyScale) {
      c.keyShape = shape;
      c.keyScale = scale;
      c.nextKey = MakeKey(shape, scale);
    }
    const ShapeKey& key = c.nextKey;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (owner != nullptr) {
      PlaceInBody(t, *owner->transform, center, position, rotation);
    } else if (slot != Slot::None) {
      rotation = t.GetRotation();
      position = t.GetParent() == nullptr ? t.GetPosition() + rotation * (scale * center) : t.TransformPoint(center);
    }

    if (slot != c.slot || owner != c.owner) {
      Unplace(c);
      if (slot != Slot::None) Place(c, slot, owner, key, position, rotation, layer);
      continue;
    }
    if (slot == Slot::None) continue;
    const bool reshaped = !(key == c.key);
    const bool moved = position != c.position || rotation != c.rotation;
    if (reshaped || moved) {
      if (slot == Slot::StaticSolid) QueueWake(*c.object);  // what rested on it where it was
      if (reshaped) {
        c.key = key;
        auto shape = MakeShape(key);
        shape->setUserPointer(&c);
        if (c.object) {
          c.object->setCollisionShape(shape.get());
          CleanPairs(c.object.get());
        } else {
          DetachFromCompound(c);
        }
        c.shape = std::move(shape);
      }
      c.position = position;
      c.rotation = rotation;
      switch (slot) {
        case Slot::StaticSolid:
        case Slot::StaticTrigger:
          c.object->setWorldTransform(ToBt(position, rotation));
          world.updateSingleAabb(c.object.get());
          if (slot == Slot::StaticSolid) QueueWake(*c.object);
          break;
        case Slot::BodyTrigger:
          c.object->setWorldTransform(ToBt(owner->framePosition, owner->frameRotation) * ToBt(position, rotation));
          world.updateSingleAabb(c.object.get());
          break;
        case Slot::BodySolid:
          owner->shapeDirty = true;
          break;
        case Slot::None:
          break;
      }
    }
    if (layer != c.layer) {
      c.layer = layer;
      if (c.object) {
        CleanPairs(c.object.get());
        if (slot == Slot::StaticSolid) QueueWake(*c.object);
      } else {
        CleanPairs(owner->rigid.get());
      }
      if (owner != nullptr && owner->Dynamic()) owner->rigid->activate(true);
    }
  }
}

void PhysicsWorld::Impl::Place(ColliderProxy& c, Slot slot, BodyProxy* owner, const ShapeKey& key, glm::vec3 position,
                               glm::quat rotation, int layer) {
  c.slot = slot;
  c.owner = owner;
  c.key = key;
  c.position = position;
  c.rotation = rotation;
  c.layer = layer;
  c.shape = MakeShape(key);
  c.shape->setUserPointer(&c);
  if (slot == Slot::BodySolid) {
    owner->shapeDirty = true;
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(kColliderObject);
  SetSurface(*c.object);
  int flags = slot == Slot::BodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (slot != Slot::StaticSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  if (slot == Slot::BodyTrigger) {
    owner->triggers.push_back(&c);
    c.object->setWorldTransform(ToBt(owner->framePosition, owner->frameRotation) * ToBt(position, rotation));
  } else {
    c.object->setWorldTransform(ToBt(position, rotation));
    c.object->setActivationState(ISLAND_SLEEPING);
  }
  world.addCollisionObject(c.object.get());
  if (slot == Slot::StaticSolid) QueueWake(*c.object);
}

void PhysicsWorld::Impl::Unplace(ColliderProxy& c) {
  switch (c.slot) {
    case Slot::None:
      break;
    case Slot::StaticSolid:
    case Slot::StaticTrigger:
    case Slot::BodyTrigger:
      if (c.slot == Slot::StaticSolid) QueueWake(*c.object);
      world.removeCollisionObject(c.object.get());
      c.object.reset();
      if (c.slot == Slot::BodyTrigger) std::erase(c.owner->triggers, &c);
      break;
    case Slot::BodySolid:
      DetachFromCompound(c);
      break;
  }
  c.shape.reset();
  c.slot = Slot::None;
  c.owner = nullptr;
}

// Before a body collider's shape goes, so that the body never holds a freed one; the body rebuilds its shape next.
void PhysicsWorld::Impl::DetachFromCompound(ColliderProxy& c) {
  btCompoundShape& compound = *c.owner->compound;
  for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) {
    if (compound.getChildShape(i) == c.shape.get()) compound.removeChildShapeByIndex(i);
  }
  if (c.owner->inWorld) CleanPairs(c.owner->rigid.get());
  c.owner->shapeDirty = true;
}

// Children, centre of mass and inertia (per kilogram) of a body from its solid colliders. True when the shape
// object itself changed, which the pair rules depend on.
bool PhysicsWorld::Impl::RebuildShape(BodyProxy& b) {
  b.solids.clear();
  for (auto& c : colliders) {
    if (c->slot == Slot::BodySolid && c->owner == &b) b.solids.push_back(c.get());
  }
  btCompoundShape& compound = *b.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  btCollisionShape* shape = &emptyShape;
  if (b.solids.empty()) {
    b.principal.setIdentity();
    b.inertiaPerKg = btVector3(0.1f, 0.1f, 0.1f);  // a 0.5 m ball
  } else {
    std::vector<btScalar>& masses = massShares;
    masses.clear();
    float totalVolume = 0.0f;
    for (ColliderProxy* c : b.solids) totalVolume += Volume(c->key);
    for (ColliderProxy* c : b.solids) {
      compound.addChildShape(ToBt(c->position, c->rotation), c->shape.get());
      masses.push_back(totalVolume > 0.0f ? Volume(c->key) / totalVolume : 1.0f / static_cast<float>(b.solids.size()));
    }
    compound.calculatePrincipalAxisTransform(masses.data(), b.principal, b.inertiaPerKg);
    const btTransform toPrincipal = b.principal.inverse();
    const int n = compound.getNumChildShapes();
    float reach = 0.0f;  // m, from the centre of mass
    for (int i = 0; i < n; ++i) {
      compound.updateChildTransform(i, toPrincipal * compound.getChildTransform(i), i == n - 1);
      reach = std::max(reach, compound.getChildTransform(i).getOrigin().length() + Reach(b.solids[i]->key));
    }
    b.rigid->setSleepingThresholds(kLinearSleep, std::max(kAngularSleep, kLinearSleep / reach));
    shape = &compound;
  }
  const bool switched = b.rigid->getCollisionShape() != shape;
  b.rigid->setCollisionShape(shape);
  ++b.shapeRevision;
  return switched;
}

void PhysicsWorld::Impl::ApplyBodies() {
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    RigidBody& body = *b.body;
    btRigidBody& rigid = *b.rigid;
    const bool wasInWorld = b.inWorld;
    const bool wasKinematic = b.kinematic;
    const bool kinematic = body.IsKinematic() || b.driven;
    if (wasInWorld && !b.shapeDirty && !b.movedByCode && kinematic == wasKinematic && body.GetMass() == b.mass &&
        body.GetUseGravity() == b.useGravity && body.GetDrag() == b.drag && body.GetAngularDrag() == b.angularDrag) {
      continue;
    }
    const bool reshaped = b.shapeDirty || !wasInWorld;
    bool switched = false;
    if (reshaped) {
      b.shapeDirty = false;
      switched = RebuildShape(b);
    }
    const bool readd = !wasInWorld || switched || kinematic != wasKinematic;
    const bool massDirty = readd || reshaped || body.GetMass() != b.mass;
    if (readd && wasInWorld) {
      RemoveConstraintsOf(b);
      world.removeRigidBody(&rigid);
      b.inWorld = false;
    }
    if (massDirty) {
      b.mass = body.GetMass();
      b.kinematic = kinematic;
      if (kinematic) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
      } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(b.mass, b.inertiaPerKg * b.mass);
      }
      // setMassProps leaves the world-space inertia as it was (zero for a body that was kinematic) until the body
      // is next placed; the first step after a let-go would turn it with none.
      rigid.updateInertiaTensor();
      b.useGravity = body.GetUseGravity();
      rigid.setFlags(b.useGravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    } else if (body.GetUseGravity() != b.useGravity) {
      b.useGravity = body.GetUseGravity();
      rigid.setFlags(b.useGravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      if (b.Dynamic()) rigid.activate(true);
    }
    if (body.GetDrag() != b.drag || body.GetAngularDrag() != b.angularDrag) {
      b.drag = body.GetDrag();
      b.angularDrag = body.GetAngularDrag();
      rigid.setDamping(DampingFor(b.drag), DampingFor(b.angularDrag));
    }

    const bool place = !wasInWorld || b.movedByCode || reshaped;
    if (place) {
      const btTransform center = ToBt(b.framePosition, b.frameRotation) * b.principal;
      // A kinematic body keeps its previous place, from which the step finds its velocity; a new one has none, and
      // would otherwise come from the origin at the speed of that leap.
      rigid.setCenterOfMassTransform(center);
      if (!b.movedByCode || !wasInWorld) rigid.setInterpolationWorldTransform(center);
      Remember(b);
    }
    if (!wasInWorld) {
      rigid.setLinearVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(body.velocity_));
      rigid.setAngularVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(body.angularVelocity_));
    } else if (wasKinematic && !kinematic) {
      // Let go, by its animation or by code: it starts at rest, or as code set it meanwhile.
      rigid.setLinearVelocity(b.linearPending ? ToBt(body.velocity_) : btVector3(0, 0, 0));
      rigid.setAngularVelocity(b.angularPending ? ToBt(body.angularVelocity_) : btVector3(0, 0, 0));
    }
    if (!kinematic) {
      b.linearPending = false;
      b.angularPending = false;
    }
    if (!b.inWorld) {
      world.addRigidBody(&rigid);
      b.inWorld = true;
      if (kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
      }
    } else if (place) {
      if (reshaped) CleanPairs(&rigid);
      world.updateSingleAabb(&rigid);
    }
    if ((place || massDirty) && !kinematic) rigid.activate(true);
    if (place) PlaceTriggers(b, ToBt(b.framePosition, b.frameRotation));
  }
}

void PhysicsWorld::Impl::PlaceTriggers(BodyProxy& b, const btTransform& frame) {
  for (ColliderProxy* c : b.triggers) {
    c->object->setWorldTransform(frame * ToBt(c->position, c->rotation));
    c->object->forceActivationState(b.rigid->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    world.updateSingleAabb(c->object.get());
  }
}

}  // namespace sw
