#include "platform/physics/PhysicsWorldImpl.h"

namespace sw {

namespace {

// How much a shape is grown before the ray is tried against it exactly. Bullet's ray stops within 1 mm of a shape
// and reports that as the hit, so it never meets a shape nearer than this grown one does.
constexpr btScalar kRaySlack = 0.005f;  // m
constexpr btScalar kNever = BT_LARGE_FLOAT;

// How far along the unit u from o the ray comes into a shape about the origin: 0 from inside, kNever if it misses.

btScalar EnterSphere(const btVector3& o, const btVector3& u, btScalar r) {
  const btScalar c = o.length2() - r * r;
  if (c <= 0.0f) return 0.0f;
  const btScalar b = o.dot(u);
  const btScalar disc = b * b - c;
  if (b >= 0.0f || disc < 0.0f) return kNever;
  return -b - std::sqrt(disc);
}

btScalar EnterBox(const btVector3& o, const btVector3& u, const btVector3& h) {
  btScalar enter = 0.0f;
  btScalar leave = kNever;
  for (int i = 0; i < 3; ++i) {
    if (u[i] == 0.0f) {
      if (std::abs(o[i]) > h[i]) return kNever;
      continue;
    }
    btScalar near = (-h[i] - o[i]) / u[i];
    btScalar far = (h[i] - o[i]) / u[i];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
  }
  return enter <= leave ? enter : kNever;
}

// Round the segment from -half to +half along axis: its side, or the ball at either end.
btScalar EnterCapsule(const btVector3& o, const btVector3& u, btScalar r, btScalar half, int axis) {
  btVector3 end(0, 0, 0);
  end[axis] = half;
  btScalar enter = std::min(EnterSphere(o - end, u, r), EnterSphere(o + end, u, r));
  btVector3 across = o;
  btVector3 way = u;
  across[axis] = 0.0f;
  way[axis] = 0.0f;
  const btScalar a = way.length2();
  const btScalar c = across.length2() - r * r;
  if (c <= 0.0f && std::abs(o[axis]) <= half) return 0.0f;
  const btScalar b = across.dot(way);
  const btScalar disc = b * b - a * c;
  if (a > 0.0f && c > 0.0f && b < 0.0f && disc >= 0.0f) {
    const btScalar s = (-b - std::sqrt(disc)) / a;
    if (std::abs(o[axis] + s * u[axis]) <= half) enter = std::min(enter, s);
  }
  return enter;
}

btScalar EnterGrown(const ShapeKey& key, const btTransform& place, const btVector3& from, const btVector3& unit) {
  const btVector3 o = place.invXform(from);
  const btVector3 u = place.getBasis().transpose() * unit;
  switch (key.kind) {
    case ColliderShape::Kind::Box:
      return EnterBox(o, u, ToBt(key.dims) + btVector3(kRaySlack, kRaySlack, kRaySlack));
    case ColliderShape::Kind::Sphere:
      return EnterSphere(o, u, key.dims.x + kRaySlack);
    case ColliderShape::Kind::Capsule:
      return EnterCapsule(o, u, key.dims.x + kRaySlack, key.dims.y, static_cast<int>(key.dims.z));
  }
  return 0.0f;
}

}  // namespace

// Bullet's own ray walk, in its order and with its exact test, which runs a convex cast per shape. A shape that the
// ray cannot meet before the nearest hit so far, grown as above, is passed over: the cast would not take it.
struct PhysicsWorld::Impl::RayWalk : btBroadphaseRayCallback {
  RayWalk(const btVector3& from, const btVector3& to, RayCallback& result)
      : from(from), unit((to - from).normalized()), length((to - from).length()), result(result) {
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = unit.dot(to - from);
  }

  bool MayBeatNearest(const btCollisionObject& object) const {
    const btScalar nearest = result.m_closestHitFraction * length;
    if (object.getUserIndex() == kColliderObject) {
      const auto& c = *static_cast<const ColliderProxy*>(object.getUserPointer());
      return EnterGrown(c.key, object.getWorldTransform(), from, unit) <= nearest;
    }
    if (!object.getCollisionShape()->isCompound()) return true;
    const auto& compound = *static_cast<const btCompoundShape*>(object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const auto& c = *static_cast<const ColliderProxy*>(compound.getChildShape(i)->getUserPointer());
      const btTransform place = object.getWorldTransform() * compound.getChildTransform(i);
      if (EnterGrown(c.key, place, from, unit) <= nearest) return true;
    }
    return false;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0.0f) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (result.needsCollision(object->getBroadphaseHandle()) && MayBeatNearest(*object)) {
      btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                      object->getWorldTransform(), result);
    }
    return true;
  }

  btVector3 from;
  btVector3 unit;
  btScalar length;
  btTransform fromTransform;
  btTransform toTransform;
  RayCallback& result;
};

void PhysicsWorld::Impl::RayTest(const btVector3& from, const btVector3& to, RayCallback& result) {
  RayWalk walk(from, to, result);
  broadphase.rayTest(from, to, walk);
}

}  // namespace sw
