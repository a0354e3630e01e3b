/*
 * Takes components in and out of the physics world, answers ray queries and passes velocities and
 * pushes on to Bullet. Adding a component makes a proxy, which the next sync brings into the
 * simulation; removing one cuts the proxy's link, and the sweep that opens the next sync clears
 * away the rest. RunPhase keeps a fixed order: sync, whole steps, contact handlers, write-back.
 * While a body is not being simulated, the velocity set for it waits on the component until a sync
 * hands it over.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/math/Finite.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

constexpr float kMaxRayDistance = 1e6f;  // m: what an unbounded ray is cut to

// Layers index the ignore table and become shifts of a 32-bit mask, where a shift by 32 would be
// undefined.
void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0 to 31");
  }
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  gDeactivationTime = kSleepAfter;  // Bullet's own, for the whole process
  InstallCallbacks();
  world.setGravity(ToBt(gravity));
  // Bullet then refreshes the bounds of active objects only, so whatever moves a static or
  // sleeping one must call updateSingleAabb, as the sync does.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  // Constraints go first, as they refer to the bodies, and everything leaves the world before its
  // proxy frees it. A body's solid colliders have no object of their own to remove.
  for (auto& j : joints) DropConstraint(*j);
  for (auto& c : colliders) {
    if (c->object) world.removeCollisionObject(c->object.get());
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->rigid.get());
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive this world (a scene kept elsewhere) must not reach back into it.
  for (auto& c : impl_->colliders) {
    // A component since added to another world has its links pointing there, and those must stay.
    if (c->collider != nullptr && c->collider->world_ == this) {
      c->collider->world_ = nullptr;
      c->collider->proxy_ = nullptr;
    }
  }
  for (auto& b : impl_->bodies) {
    if (b->body != nullptr && b->body->world_ == this) {
      b->body->world_ = nullptr;
      b->body->proxy_ = nullptr;
    }
  }
  for (auto& j : impl_->joints) {
    if (j->joint != nullptr && j->joint->world_ == this) {
      j->joint->world_ = nullptr;
      j->joint->proxy_ = nullptr;
    }
  }
}

void PhysicsWorld::RunPhase(float deltaSeconds) {
  Impl& w = *impl_;
  w.Sync(this, true);
  // A negative, infinite or NaN frame time counts as zero, so it cannot spoil the accumulator for
  // later frames.
  w.accumulator += std::max(0.0f, std::isfinite(deltaSeconds) ? deltaSeconds : 0.0f);
  // The tolerance lets a frame of exactly one step (in float) pay for exactly one step.
  int steps = static_cast<int>(w.accumulator / kFixedStep + 1e-3);
  // Time beyond the cap is dropped, not owed, or slow frames would pile up ever more steps.
  if (steps > kMaxStepsPerPhase) {
    steps = kMaxStepsPerPhase;
    w.accumulator = 0.0;
  } else {
    // The part of a step left over waits for the next phase: 2.5 steps' worth runs two and keeps
    // half. The tolerance can take slightly more than there is (0.9995 of a step counts as one),
    // hence the floor at zero.
    w.accumulator = std::max(0.0, w.accumulator - steps * static_cast<double>(kFixedStep));
  }
  if (steps == 0) return;
  for (int i = 0; i < steps; ++i) w.Step();
  w.TellBegan();
  w.WriteBack();
}

// Between phases, joints and the record of which bodies are driven stay as the last phase left
// them.
void PhysicsWorld::SyncTransforms() { impl_->Sync(this, false); }

void PhysicsWorld::CheckRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  if (!IsFinite(origin)) throw std::invalid_argument("ray origin must be finite");
  if (!IsFinite(direction) || glm::length(direction) < 1e-12f) {
    throw std::invalid_argument("ray direction must be finite and non-zero");
  }
  // NaN is asked for by name because it passes any comparison with zero; infinity is allowed and
  // cut to kMaxRayDistance later.
  if (std::isnan(maxDistance) || maxDistance < 0.0f) {
    throw std::invalid_argument("ray distance must be 0 or more, got " + std::to_string(maxDistance));
  }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  CheckRay(origin, direction, maxDistance);
  Impl& w = *impl_;
  // Without this, the ray meets colliders where the last sync or step left them, not where code
  // has moved them since.
  if (w.autoSync) w.Sync(this, false);
  const float length = std::min(maxDistance, kMaxRayDistance);
  // A zero distance is valid but hits nothing. On a miss, hit is left as it was.
  if (length <= 0.0f) return false;
  const glm::vec3 unit = glm::normalize(direction);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  Impl::RayCallback ray(layerMask);
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  w.RayTest(from, to, ray);
  if (ray.hit == nullptr) return false;
  ColliderProxy& c = *ray.hit;
  hit.collider = c.collider;
  hit.rigidBody = c.owner != nullptr ? c.owner->body : nullptr;
  // A collider on a child object reports the transform of its body, not its own.
  hit.transform = hit.rigidBody != nullptr ? &hit.rigidBody->GetTransform() : &c.collider->GetTransform();
  // The fraction is of the cut length: 0.25 along an 8 m ray is 2 m.
  hit.distance = ray.m_closestHitFraction * length;
  hit.point = origin + unit * hit.distance;
  const float n = ray.normal.length();
  hit.normal = n > 0.0f ? ToGlm(ray.normal / n) : -unit;
  return true;
}

glm::vec3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (!IsFinite(gravity)) throw std::invalid_argument("gravity must be finite");
  Impl& w = *impl_;
  w.gravity = gravity;
  w.world.setGravity(ToBt(gravity));
  // The world only reaches awake bodies.
  for (auto& b : w.bodies) {
    // Bodies not yet in the world get their gravity from ApplyBodies when they enter.
    if (b->inWorld) b->rigid->setGravity(b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  }
  w.WakeAll();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  Impl& w = *impl_;
  // An unchanged rule returns early, which spares waking every body.
  if (w.Ignores(a, b) == ignore) return;
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
  // Both rows are written so that the rule reads the same either way: for layers 3 and 5, row 3
  // gets bit 5 and row 5 gets bit 3.
  w.ignore[a] = ignore ? w.ignore[a] | bitB : w.ignore[a] & ~bitB;
  w.ignore[b] = ignore ? w.ignore[b] | bitA : w.ignore[b] & ~bitA;
  // Contacts made under the old rule must not linger in the solver.
  btOverlappingPairCache* cache = w.broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], &w.dispatcher);
  w.WakeAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return impl_->Ignores(a, b);
}

int64_t PhysicsWorld::GetStepCount() const { return impl_->steps; }

bool PhysicsWorld::GetAutoSyncTransforms() const { return impl_->autoSync; }

void PhysicsWorld::SetAutoSyncTransforms(bool sync) { impl_->autoSync = sync; }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->impl = impl_.get();
  proxy->collider = &collider;
  proxy->transform = &collider.GetTransform();
  proxy->id = collider.GetInstanceID();
  collider.world_ = this;
  // The list holds proxies by unique_ptr, so this pointer stays valid as the list grows.
  collider.proxy_ = proxy.get();
  impl_->colliders.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  // The proxy itself lives on until the sweep, since Bullet's objects still point to it; contact
  // scans skip a proxy whose collider is null.
  collider.proxy_->collider = nullptr;
  collider.world_ = nullptr;
  collider.proxy_ = nullptr;
  impl_->anyRemoved = true;
}

void PhysicsWorld::Add(RigidBody& body) {
  if (body.world_ == this) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  proxy->transform = &body.GetTransform();
  proxy->id = body.GetInstanceID();
  proxy->compound = std::make_unique<btCompoundShape>();
  // Starts with the empty shape; the first sync builds the real one, along with centre of mass and
  // inertia.
  btRigidBody::btRigidBodyConstructionInfo info(body.GetMass(), nullptr, &impl_->emptyShape);
  proxy->rigid = std::make_unique<btRigidBody>(info);
  SetSurface(*proxy->rigid);
  proxy->rigid->setUserPointer(proxy.get());
  proxy->rigid->setUserIndex(kBodyObject);
  proxy->rigid->setSleepingThresholds(kLinearSleep, kAngularSleep);
  body.world_ = this;
  body.proxy_ = proxy.get();
  impl_->bodies.push_back(std::move(proxy));
  impl_->writeOrderDirty = true;
  // A new epoch makes bodies look again for the body above them, and colliders for the one they
  // belong to.
  ++impl_->epoch;
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (body.world_ != this) return;
  BodyProxy& proxy = *body.proxy_;
  if (proxy.inWorld) {
    // Saved so that a body added again, if not kinematic, carries on at the speed it had.
    body.velocity_ = ToGlm(proxy.rigid->getLinearVelocity());
    body.angularVelocity_ = ToGlm(proxy.rigid->getAngularVelocity());
  }
  proxy.body = nullptr;
  body.world_ = nullptr;
  body.proxy_ = nullptr;
  impl_->anyRemoved = true;
  ++impl_->epoch;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
  if (joint.world_ == this) return;
  auto proxy = std::make_unique<JointProxy>();
  proxy->joint = &joint;
  joint.world_ = this;
  joint.proxy_ = proxy.get();
  impl_->joints.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
  if (joint.world_ != this) return;
  // The constraint remains until the sweep, which drops it before taking out any bodies.
  joint.proxy_->joint = nullptr;
  joint.world_ = nullptr;
  joint.proxy_ = nullptr;
  impl_->anyRemoved = true;
}

void PhysicsWorld::OnBodiesChanged() { ++impl_->epoch; }

// This and the body calls below need a body that has been added, as they use its proxy unchecked.
// Until the first sync, the stored velocity is the answer.
glm::vec3 PhysicsWorld::GetVelocity(const RigidBody& body) const {
  const BodyProxy& b = *body.proxy_;
  return b.inWorld ? ToGlm(b.rigid->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(RigidBody& body, glm::vec3 velocity) {
  BodyProxy& b = *body.proxy_;
  body.velocity_ = velocity;
  if (!b.Dynamic()) {
    // Marks the velocity as set by code, for the sync that lets the body go; without the mark it
    // would start at rest.
    b.linearPending = true;
    return;
  }
  b.rigid->setLinearVelocity(ToBt(velocity));
  b.rigid->activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(const RigidBody& body) const {
  const BodyProxy& b = *body.proxy_;
  return b.inWorld ? ToGlm(b.rigid->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(RigidBody& body, glm::vec3 velocity) {
  BodyProxy& b = *body.proxy_;
  body.angularVelocity_ = velocity;
  if (!b.Dynamic()) {
    b.angularPending = true;
    return;
  }
  b.rigid->setAngularVelocity(ToBt(velocity));
  b.rigid->activate(true);
}

void PhysicsWorld::AddImpulse(RigidBody& body, glm::vec3 impulse) {
  BodyProxy& b = *body.proxy_;
  if (!b.inWorld) {
    // Becomes part of the starting velocity: an impulse of 6 on 2 kg adds 3 m/s.
    if (!body.IsKinematic()) body.velocity_ += impulse / body.GetMass();
    return;
  }
  if (b.kinematic) {
    // Let go since the last phase (its animation just stopped): it starts from this push.
    const AnimationDriver* driver = body.GetGameObject().GetComponentInParent<AnimationDriver>();
    // The proxy's kinematic flag dates from the last sync, so the present state is asked of the
    // body and its driver.
    const bool staysKinematic = body.IsKinematic() || (driver != nullptr && driver->IsDriving());
    if (staysKinematic) return;
    // A stored velocity that is not pending is left from before the body became kinematic and must
    // not add to the push. A second push finds the mark set and adds to the first.
    if (!b.linearPending) body.velocity_ = glm::vec3(0.0f);
    body.velocity_ += impulse / body.GetMass();
    b.linearPending = true;
    return;
  }
  b.rigid->applyCentralImpulse(ToBt(impulse));
  b.rigid->activate(true);
}

// Forces add up until the next step takes the sum.
void PhysicsWorld::AddForce(RigidBody& body, glm::vec3 force) { body.proxy_->pendingForce += force; }

bool PhysicsWorld::IsSleeping(const RigidBody& body) const {
  const BodyProxy& b = *body.proxy_;
  return b.Dynamic() && !b.rigid->isActive();
}

void PhysicsWorld::WakeUp(RigidBody& body) {
  BodyProxy& b = *body.proxy_;
  if (b.Dynamic()) b.rigid->activate(true);
}

}  // namespace sw
