#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

// Friction combines by average, so two surfaces of 0.6 make 0.6; so do rolling and spinning friction.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRollingFriction() + b->getRollingFriction());
}
btScalar AverageSpinningFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getSpinningFriction() + b->getSpinningFriction());
}

}  // namespace

void PhysicsWorld::Impl::InstallCallbacks() {
  // Bullet keeps these in process-wide globals, not per world; each world's own rules reach them through the user
  // pointers of its objects. So they are set once, before the first world steps, and never changed after.
  static const bool installed = [] {
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRollingFrictionCallback = &AverageRollingFriction;
    gCalculateCombinedSpinningFrictionCallback = &AverageSpinningFriction;
    return true;
  }();
  (void)installed;
}

PhysicsWorld::ColliderProxy* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderProxy*>(compound->getChildShape(childIndex)->getUserPointer());
}

PhysicsWorld::BodyProxy* PhysicsWorld::Impl::BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == kBodyObject) return static_cast<BodyProxy*>(object->getUserPointer());
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer())->owner;
  return nullptr;
}

bool PhysicsWorld::Impl::IsTriggerObject(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderObject && !object->hasContactResponse();
}

// Structural rules, fixed while both objects stay in the world: a pair needs a body on at least one side and two
// different bodies; a solid pair needs a dynamic one.
bool PhysicsWorld::Impl::PairWanted(const btCollisionObject* a, const btCollisionObject* b) {
  BodyProxy* ba = BodyOf(a);
  BodyProxy* bb = BodyOf(b);
  if (ba == bb) return false;
  if (a->getUserIndex() == kBodyObject && ba->solids.empty()) return false;
  if (b->getUserIndex() == kBodyObject && bb->solids.empty()) return false;
  if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
  return (ba != nullptr && !ba->kinematic) || (bb != nullptr && !bb->kinematic);
}

bool PhysicsWorld::Impl::Below(const BodyProxy* below, const BodyProxy* above) {
  if (below == nullptr || above == nullptr) return false;
  for (const BodyProxy* p = below->parentBody; p != nullptr; p = p->parentBody) {
    if (p == above) return true;
  }
  return false;
}

// A kinematic body below a dynamic one in the hierarchy rides on it: were they to touch, it would push itself
// along, through the ground if need be.
bool PhysicsWorld::Impl::Carries(const BodyProxy* above, const BodyProxy* below) {
  return !above->kinematic && below->kinematic && Below(below, above);
}

void PhysicsWorld::Impl::Skip(btBroadphasePair& pair) {
  if (pair.m_algorithm == nullptr) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// The layer matrix, for pairs of single colliders (children of bodies are told apart below), and bodies that carry
// each other, and triggers with the bodies under their own. Asked every step, so a change of layers or of the hierarchy
// counts at once.
void PhysicsWorld::Impl::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject) {
    const auto* ca = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (ca->impl->Ignores(ca->layer, cb->layer)) {
      Skip(pair);
      return;
    }
  }
  if (a->getUserIndex() == kBodyObject && b->getUserIndex() == kBodyObject) {
    const BodyProxy* ba = BodyOf(a);
    const BodyProxy* bb = BodyOf(b);
    if (Carries(ba, bb) || Carries(bb, ba)) {
      Skip(pair);
      return;
    }
  } else if ((IsTriggerObject(a) && Below(BodyOf(b), BodyOf(a))) ||
             (IsTriggerObject(b) && Below(BodyOf(a), BodyOf(b)))) {
    // A body's trigger and the bodies under that body (an enemy's box and its own limbs): never a contact to tell.
    Skip(pair);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorld::Impl::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
  const auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
  return c0 == nullptr || c1 == nullptr || !c0->impl->Ignores(c0->layer, c1->layer);
}

void PhysicsWorld::Impl::CleanPairs(btCollisionObject* object) {
  if (btBroadphaseProxy* handle = object->getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
  }
}

void PhysicsWorld::Impl::QueueWake(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  wakeBoxes.emplace_back(lo, hi);
}

void PhysicsWorld::Impl::WakeQueued() {
  WakeCallback wake;
  for (const auto& [lo, hi] : wakeBoxes) broadphase.aabbTest(lo, hi, wake);
  wakeBoxes.clear();
}

void PhysicsWorld::Impl::WakeAll() {
  for (auto& b : bodies) {
    if (b->Dynamic()) b->rigid->activate(true);
  }
}

}  // namespace sw
