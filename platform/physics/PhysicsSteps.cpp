/*
 * Runs one fixed step of the simulation, gathers the contacts that began in it, then tells
 * components about them and puts transforms where their bodies went. Step may run several times in
 * a phase, each time adding to the began contacts; TellBegan then hands them to the handlers, and
 * WriteBack follows, so that it can see what the handlers moved. The sorted touching list carries
 * over from step to step and decides which contacts are new.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

// A pair starts touching at this separation and stays touching until it is farther apart than the second, so a
// resting contact that jitters by a hair tells its begin once.
constexpr float kBeginTouch = 0.005f;  // m
constexpr float kKeepTouch = 0.02f;    // m

// The same key for either order of the pair: ids 7 and 3, or 3 and 7, both give 7 in the high half
// and 3 in the low.
uint64_t PairKey(int a, int b) {
  const auto lo = static_cast<uint32_t>(std::min(a, b));
  const auto hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(hi) << 32) | lo;
}

}  // namespace

void PhysicsWorld::Impl::Step() {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rigid = *b->rigid;
    // The force is cleared once read, so of three steps in a phase only the first applies it. A
    // kinematic body drops it rather than saving it up for its release.
    if (b->pendingForce != glm::vec3(0.0f)) {
      if (!b->kinematic) {
        rigid.applyCentralForce(ToBt(b->pendingForce));
        rigid.activate(true);
      }
      b->pendingForce = glm::vec3(0.0f);
    }
    // Kept across the steps of a phase: a body that moves in the first and sleeps by the last must
    // still be written back.
    b->awake = b->awake || rigid.isActive();
    // Taken before the solver runs, since by the time contacts are scanned it has already changed
    // the velocities of what collided.
    b->preLinear = rigid.getLinearVelocity();
    b->preAngular = rigid.getAngularVelocity();
    b->preCenter = rigid.getCenterOfMassPosition();
  }
  // With no substeps allowed, Bullet takes the whole time as one step; splitting the frame is
  // RunPhase's work.
  world.stepSimulation(kFixedStep, 0, kFixedStep);
  ++steps;
  for (auto& b : bodies) {
    if (b->inWorld && !b->triggers.empty() && b->awake) PlaceTriggers(*b, b->FrameTransform());
  }
  ScanContacts();
}

// Velocity of a body's point before the step; no body means a static collider, at rest. Spinning
// at 2 rad/s about z, a point 0.5 m out along x adds 1 m/s along y.
btVector3 PhysicsWorld::Impl::PointVelocity(const BodyProxy* b, const btVector3& point) {
  if (b == nullptr) return btVector3(0, 0, 0);
  return b->preLinear + b->preAngular.cross(point - b->preCenter);
}

void PhysicsWorld::Impl::ScanContacts() {
  touchingNow.clear();
  beganNow.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // A manifold's points mostly share one collider pair (a compound's children can differ): the pair is looked up
    // and listed once for each run of points it has.
    uint64_t runKey = 0;
    bool inRun = false;
    bool was = false;
    bool listed = false;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      ColliderProxy* c0 = ColliderOf(m->getBody0(), p.m_index0);
      ColliderProxy* c1 = ColliderOf(m->getBody1(), p.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0->collider == nullptr || c1->collider == nullptr) continue;
      const uint64_t key = PairKey(c0->id, c1->id);
      if (!inRun || key != runKey) {
        runKey = key;
        inRun = true;
        was = std::binary_search(touching.begin(), touching.end(), key);
        listed = false;
      }
      // At 0.01 m apart, a pair that touched last step goes on touching, but a new one does not
      // begin.
      if (p.getDistance() > (was ? kKeepTouch : kBeginTouch)) continue;
      if (!listed) {
        touchingNow.push_back(key);
        listed = true;
      }
      if (was) continue;
      // One pair can come up in several runs or manifolds; its points all join one contact. The
      // search covers this step alone, so a pair that parts and meets again later in the phase
      // begins twice.
      auto it = std::find_if(beganNow.begin(), beganNow.end(), [key](const auto& b) { return b.first == key; });
      if (it == beganNow.end()) {
        it = beganNow.insert(beganNow.end(), {key, beganCount});
        if (beganCount == began.size()) began.emplace_back();
        BeganContact& contact = began[beganCount++];
        contact.a = c0->collider;
        contact.b = c1->collider;
        contact.bodyA = c0->owner != nullptr ? c0->owner->body : nullptr;
        contact.bodyB = c1->owner != nullptr ? c1->owner->body : nullptr;
        contact.trigger = c0->collider->IsTrigger() || c1->collider->IsTrigger();
        const btVector3 at = 0.5f * (p.getPositionWorldOnA() + p.getPositionWorldOnB());
        contact.relativeVelocity = ToGlm(PointVelocity(c1->owner, at) - PointVelocity(c0->owner, at));
        contact.points.clear();
      }
      BeganContact& contact = began[it->second];
      // Another manifold may hold the pair the other way round; its normals are turned to agree
      // with the contact's a and b.
      const bool flipped = contact.a.Get() != c0->collider;
      const glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
      ContactPoint point;
      point.point = ToGlm(0.5f * (p.getPositionWorldOnA() + p.getPositionWorldOnB()));
      point.normal = flipped ? -normal : normal;
      point.separation = p.getDistance();
      contact.points.push_back(point);
    }
  }
  // The next step's binary search needs the order; duplicates come from pairs with several runs.
  std::sort(touchingNow.begin(), touchingNow.end());
  touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
  touching.swap(touchingNow);
}

void PhysicsWorld::Impl::Tell(const BeganContact& e, bool sideA) {
  const Ref<Collider>& selfRef = sideA ? e.a : e.b;
  const Ref<Collider>& otherRef = sideA ? e.b : e.a;
  if (!selfRef || !otherRef) return;
  Collider& self = *selfRef;
  RigidBody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
  RigidBody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();

  // All recipients are collected as Refs before the first call, because a handler may destroy
  // components, or either collider, before the later ones get their turn.
  recipients.clear();
  self.GetGameObject().GetAllComponents(components);
  for (Component* c : components) recipients.emplace_back(c);
  if (selfBody != nullptr && &selfBody->GetGameObject() != &self.GetGameObject()) {
    selfBody->GetGameObject().GetAllComponents(components);
    for (Component* c : components) recipients.emplace_back(c);
  }

  if (e.trigger) {
    for (const Ref<Component>& r : recipients) {
      if (!selfRef || !otherRef) return;
      Component* c = r.Get();
      if (c == nullptr || !c->IsActiveAndEnabled()) continue;
      Collider& other = *otherRef;
      CallGuarded(*c, "OnTriggerBegin", [c, &other] { c->OnTriggerBegin(other); });
    }
    return;
  }
  sidePoints.assign(e.points.begin(), e.points.end());
  glm::vec3 relative = e.relativeVelocity;
  if (!sideA) {
    // Side B sees the contact mirrored: a normal of (0, 1, 0) for A is (0, -1, 0) for B. Turning a
    // copy leaves the contact itself unchanged.
    for (ContactPoint& p : sidePoints) p.normal = -p.normal;
    relative = -relative;
  }
  const Collision collision(self, *otherRef, otherBody, sidePoints, relative);
  for (const Ref<Component>& r : recipients) {
    if (!selfRef || !otherRef) return;
    Component* c = r.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    CallGuarded(*c, "OnCollision", [c, &collision] { c->OnCollision(collision); });
  }
}

void PhysicsWorld::Impl::TellBegan() {
  const size_t count = beganCount;
  beganCount = 0;
  for (size_t i = 0; i < count; ++i) {
    Tell(began[i], true);
    Tell(began[i], false);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  SortWriteOrder();
  // A body that code moved during the contact handlers keeps that place, which the next sync takes. One that slept
  // through the steps is left alone, unless a body above it moved it.
  for (BodyProxy* b : writeOrder) {
    // Checked for all bodies before any is placed: placing a parent shifts its children, which
    // would then look as if code had moved them.
    b->written = false;
    if (!Alive(*b) || !b->Dynamic()) continue;
    const Transform& t = *b->transform;
    b->written = t.GetPosition() == b->syncedPosition && t.GetRotation() == b->syncedRotation;
  }
  // Parents first, so that children land where the simulation has them.
  for (BodyProxy* b : writeOrder) {
    if (!b->written) continue;
    if (!b->awake && (b->parentBody == nullptr || !b->parentBody->written)) {
      b->written = false;
      continue;
    }
    const btTransform frame = b->FrameTransform();
    b->transform->SetPositionAndRotation(ToGlm(frame.getOrigin()), ToGlm(frame.getRotation()));
  }
  for (BodyProxy* b : writeOrder) {
    // Remembered only after every body is placed, so that the local places recorded are the final
    // ones.
    b->awake = false;
    if (b->written) Remember(*b);
  }
}

}  // namespace sw
