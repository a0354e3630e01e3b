#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// PaddedShape below derives from Bullet's shapes, so their inline members are compiled here, and GCC's optimiser
// finds a false maybe-uninitialized in btBoxShape::getPlane.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <glm/gtc/quaternion.hpp>

#include "log/Log.h"
#include "physics/AnimationDriver.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/RigidBody.h"
#include "scene/GameObject.h"
#include "scene/HookGuard.h"
#include "scene/Transform.h"

namespace sw {

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // m/s²
// A pair starts touching at this separation and stays touching until it is farther apart than the second, so a
// resting contact that jitters by a hair tells its begin once.
constexpr float kBeginTouch = 0.005f;    // m
constexpr float kKeepTouch = 0.02f;      // m
constexpr float kMinExtent = 1e-4f;      // m: a zero size or scale still makes a valid shape
constexpr float kMaxMargin = 0.04f;      // m
constexpr float kMaxRayDistance = 1e6f;  // m: what an unbounded ray is cut to
constexpr float kMinFrameScale = 1e-4f;  // a zero scale still gives a joint frame to divide by
constexpr float kFriction = 0.6f;
// Torque against rolling and against spinning about the contact normal, per unit of normal impulse: enough to bring
// a rolling capsule or sphere to rest, too little to hold back a box tipping over.
constexpr float kRollingFriction = 0.02f;   // m
constexpr float kSpinningFriction = 0.02f;  // m
// Bounds of every shape reach this far beyond it. Bullet keeps a compound child's contacts only while the child's
// bounds overlap the other shape's, so without it a child resting on a surface at zero separation loses its contacts
// whenever it lifts by a hair, falls back with a kick and never comes to sleep.
constexpr float kBoundsPadding = 0.02f;  // m: Bullet's contact breaking distance
// A body falls asleep once it has moved slower than these for two seconds. The angular one is a floor: a small body's
// is higher, so that its farthest point moves no faster than kLinearSleep.
constexpr float kLinearSleep = 0.1f;   // m/s
constexpr float kAngularSleep = 0.1f;  // rad/s
// The share of a joint's overstep past a limit undone each step.
constexpr float kLimitErrorReduction = 0.3f;
// Bullet's angle order for the joint frame: the middle angle, swing 2, must stay short of a right angle.
constexpr float kMaxSwing2 = 89.0f;  // degrees

// The user index of every collision object says what its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0 to 31");
  }
}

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

void SetSurface(btCollisionObject& object) {
  object.setFriction(kFriction);
  object.setRollingFriction(kRollingFriction);
  object.setSpinningFriction(kSpinningFriction);
}

// Bullet damps by (1 - d)^dt; drag here means a factor of 1 / (1 + drag · dt) per step.
btScalar DampingFor(float drag) {
  if (drag <= 0.0f) return 0.0f;
  const double step = PhysicsWorld::kFixedStep;
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * step, -1.0 / step));
}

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

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// A body's lossy scale as its joint anchors see it: no component nearer zero than kMinFrameScale.
glm::vec3 FrameScale(glm::vec3 scale) {
  for (int i = 0; i < 3; ++i) {
    if (!(std::abs(scale[i]) >= kMinFrameScale)) scale[i] = scale[i] < 0.0f ? -kMinFrameScale : kMinFrameScale;
  }
  return scale;
}

// The scaled dimensions of a collider's shape: all that decides whether it must be rebuilt.
struct ShapeKey {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  glm::vec3 dims{0.0f};  // box half extents; sphere (radius); capsule (radius, half cylinder, axis)
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey MakeKey(const ColliderShape& shape, glm::vec3 scale) {
  ShapeKey key;
  key.kind = shape.kind;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      key.dims = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(kMinExtent));
      break;
    case ColliderShape::Kind::Sphere:
      key.dims.x = std::max(shape.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), kMinExtent);
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float radius = std::max(shape.radius * across, kMinExtent);
      const float height = shape.height * std::abs(scale[axis]);
      key.dims = {radius, std::max(0.5f * height - radius, 0.0f), static_cast<float>(axis)};
      break;
    }
  }
  return key;
}

template <class Shape>
class PaddedShape : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
    Shape::getAabb(t, lo, hi);
    const btVector3 pad(kBoundsPadding, kBoundsPadding, kBoundsPadding);
    lo -= pad;
    hi += pad;
  }
};

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<PaddedShape<btBoxShape>>(ToBt(key.dims));
      // The margin lies inside the box; thin boxes need a thinner one.
      const float smallest = std::min(key.dims.x, std::min(key.dims.y, key.dims.z));
      box->setMargin(std::min(kMaxMargin, 0.2f * smallest));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<PaddedShape<btSphereShape>>(key.dims.x);
    case ColliderShape::Kind::Capsule:
      switch (static_cast<int>(key.dims.z)) {
        case 0:
          return std::make_unique<PaddedShape<btCapsuleShapeX>>(key.dims.x, 2.0f * key.dims.y);
        case 2:
          return std::make_unique<PaddedShape<btCapsuleShapeZ>>(key.dims.x, 2.0f * key.dims.y);
        default:
          return std::make_unique<PaddedShape<btCapsuleShape>>(key.dims.x, 2.0f * key.dims.y);
      }
  }
  return nullptr;
}

float Volume(const ShapeKey& key) {
  constexpr float kPi = 3.14159265f;
  switch (key.kind) {
    case ColliderShape::Kind::Box:
      return 8.0f * key.dims.x * key.dims.y * key.dims.z;
    case ColliderShape::Kind::Sphere:
      return 4.0f / 3.0f * kPi * key.dims.x * key.dims.x * key.dims.x;
    case ColliderShape::Kind::Capsule:
      return kPi * key.dims.x * key.dims.x * (2.0f * key.dims.y + 4.0f / 3.0f * key.dims.x);
  }
  return 0.0f;
}

// How far a shape reaches from its centre.
float Reach(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Kind::Box:
      return glm::length(key.dims);
    case ColliderShape::Kind::Sphere:
      return key.dims.x;
    case ColliderShape::Kind::Capsule:
      return key.dims.x + key.dims.y;
  }
  return 0.0f;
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

uint64_t PairKey(int a, int b) {
  const auto lo = static_cast<uint32_t>(std::min(a, b));
  const auto hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(hi) << 32) | lo;
}

}  // namespace

enum class Slot { None, StaticSolid, StaticTrigger, BodySolid, BodyTrigger };

struct PhysicsWorld::ColliderProxy {
  Impl* impl = nullptr;
  Collider* collider = nullptr;  // null once it has left; swept at the next sync
  Transform* transform = nullptr;
  int id = 0;  // the collider's instance id
  Slot slot = Slot::None;
  BodyProxy* owner = nullptr;  // for the body slots
  int layer = 0;
  ShapeKey key;
  // What the key was made from, to skip making it again.
  ColliderShape keyShape;
  glm::vec3 keyScale{0.0f};
  ShapeKey nextKey;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // every slot but BodySolid
  glm::vec3 position{0.0f};                   // m: world for the static slots, the body's frame otherwise
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Which body it belongs to, found again when bodies come or go or its ancestors change.
  RigidBody* attached = nullptr;
  uint64_t epoch = 0;
  std::vector<const Transform*> chain;
};

struct PhysicsWorld::BodyProxy {
  RigidBody* body = nullptr;  // null once it has left
  Transform* transform = nullptr;
  int id = 0;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderProxy*> solids;  // compound children, in order
  std::vector<ColliderProxy*> triggers;
  bool inWorld = false;
  bool kinematic = false;  // as simulated
  bool driven = false;     // under a driving animation at the last phase
  bool shapeDirty = true;
  int depth = 0;
  int shapeRevision = 0;
  btTransform principal = btTransform::getIdentity();  // centre of mass and principal axes in the body's frame
  btVector3 inertiaPerKg{0, 0, 0};                     // kg·m² per kg, about the principal axes
  BodyProxy* parentBody = nullptr;                     // the nearest body above it in the hierarchy
  // The body's frame (its transform's world position and rotation) as read this sync, and as the simulation and the
  // transform last agreed on it.
  glm::vec3 framePosition{0.0f};
  glm::quat frameRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 frameScale{1.0f};  // lossy, for joint anchors; see FrameScale
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Its local pose and its parent's scale when they last agreed: they tell code that moved the body itself from
  // objects above it that moved it along.
  glm::vec3 syncedLocalPosition{0.0f};
  glm::quat syncedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedParentScale{1.0f};
  bool movedByCode = false;
  // As applied to the simulation.
  float mass = -1.0f;
  bool useGravity = true;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  glm::vec3 pendingForce{0.0f};  // N, for the next step
  bool linearPending = false;    // velocity_ set by code while kinematic
  bool angularPending = false;
  bool awake = false;    // in any step of this phase
  bool written = false;  // written back to its transform in this phase
  // Before the step, for the relative velocity of the contacts it makes.
  btVector3 preLinear{0, 0, 0};
  btVector3 preAngular{0, 0, 0};
  btVector3 preCenter{0, 0, 0};

  bool Dynamic() const { return inWorld && !kinematic; }
  btTransform FrameTransform() const { return rigid->getWorldTransform() * principal.inverse(); }
};

struct PhysicsWorld::JointProxy {
  CharacterJoint* joint = nullptr;  // null once it has left
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  // Fixed when the joint first takes hold between these two bodies.
  bool configured = false;
  int ownId = 0;
  int connectedId = 0;
  glm::quat basisA{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat basisB{1.0f, 0.0f, 0.0f, 0.0f};
  // As applied: the anchors under their bodies' scales, in metres of the bodies' frames.
  glm::vec3 anchor{0.0f};
  glm::vec3 connectedAnchor{0.0f};
  glm::vec4 limits{0.0f};
  int revisionA = -1;
  int revisionB = -1;
  bool warned = false;
};

// A contact that began in a step, told after the steps.
struct BeganContact {
  Ref<Collider> a;
  Ref<Collider> b;
  Ref<RigidBody> bodyA;
  Ref<RigidBody> bodyB;
  bool trigger = false;
  std::vector<ContactPoint> points;  // as a sees them
  glm::vec3 relativeVelocity{0.0f};  // m/s, b's minus a's
};

struct PhysicsWorld::Impl {
  struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
      setNearCallback(&Near);
      // Contacts break at Bullet's fixed distance, not at a fraction of the body's size: a small limb lying on the
      // ground would lose its contact to a creep of a few millimetres and drop back onto the ground with a kick.
      setDispatcherFlags(getDispatcherFlags() & ~CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    }
  };

  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return PairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                        static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(int mask) : mask(mask) {}
    bool InMask(int layer) const { return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (object->getUserIndex() == kColliderObject) {
        return InMask(static_cast<const ColliderProxy*>(object->getUserPointer())->layer);
      }
      return object->getUserIndex() == kBodyObject;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
      ColliderProxy* c = ColliderOf(result.m_collisionObject, child);
      // Without a sync before the ray, what left since the last one is still there: skip it.
      if (c == nullptr || c->collider == nullptr || (c->owner != nullptr && c->owner->body == nullptr) ||
          !InMask(c->layer) || result.m_hitFraction > m_closestHitFraction) {
        return m_closestHitFraction;
      }
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      hit = c;
      normal = normalInWorldSpace ? result.m_hitNormalLocal
                                  : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      return result.m_hitFraction;
    }

    int mask;
    ColliderProxy* hit = nullptr;
    btVector3 normal{0, 0, 0};
  };

  // Wakes the dynamic bodies whose bounds touch a box.
  struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object->getUserIndex() == kBodyObject && !object->isStaticOrKinematicObject()) object->activate(true);
      return true;
    }
  };

  Impl() {
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRollingFrictionCallback = &AverageRollingFriction;
    gCalculateCombinedSpinningFrictionCallback = &AverageSpinningFriction;
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    for (auto& j : joints) DropConstraint(*j);
    for (auto& c : colliders) {
      if (c->object) world.removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->rigid.get());
    }
  }

  // --- Pair rules -------------------------------------------------------------------------------------------------

  static ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound->getChildShape(childIndex)->getUserPointer());
  }

  static BodyProxy* BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<BodyProxy*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer())->owner;
    return nullptr;
  }

  static bool IsTriggerObject(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject && !object->hasContactResponse();
  }

  // Structural rules, fixed while both objects stay in the world: a pair needs a body on at least one side and two
  // different bodies; a solid pair needs a dynamic one.
  static bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) {
    BodyProxy* ba = BodyOf(a);
    BodyProxy* bb = BodyOf(b);
    if (ba == bb) return false;
    if (a->getUserIndex() == kBodyObject && ba->solids.empty()) return false;
    if (b->getUserIndex() == kBodyObject && bb->solids.empty()) return false;
    if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
    return (ba != nullptr && !ba->kinematic) || (bb != nullptr && !bb->kinematic);
  }

  bool Ignores(int a, int b) const { return ((ignore[a] >> b) & 1u) != 0; }

  // A kinematic body below a dynamic one in the hierarchy rides on it: were they to touch, it would push itself
  // along, through the ground if need be.
  static bool Carries(const BodyProxy* above, const BodyProxy* below) {
    if (above->kinematic || !below->kinematic) return false;
    for (const BodyProxy* p = below->parentBody; p != nullptr; p = p->parentBody) {
      if (p == above) return true;
    }
    return false;
  }

  static void Skip(btBroadphasePair& pair) {
    if (pair.m_algorithm == nullptr) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }

  // The layer matrix, for pairs of single colliders (children of bodies are told apart below), and bodies that carry
  // each other. Asked every step, so a change of layers or of the hierarchy counts at once.
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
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
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
    return c0 == nullptr || c1 == nullptr || !c0->impl->Ignores(c0->layer, c1->layer);
  }

  void CleanPairs(btCollisionObject* object) {
    if (btBroadphaseProxy* handle = object->getBroadphaseHandle()) {
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
    }
  }

  void QueueWake(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    wakeBoxes.emplace_back(lo, hi);
  }

  void WakeQueued() {
    WakeCallback wake;
    for (const auto& [lo, hi] : wakeBoxes) broadphase.aabbTest(lo, hi, wake);
    wakeBoxes.clear();
  }

  void WakeAll() {
    for (auto& b : bodies) {
      if (b->Dynamic()) b->rigid->activate(true);
    }
  }

  // --- Registration -----------------------------------------------------------------------------------------------

  static bool Alive(const BodyProxy& b) { return b.body != nullptr; }

  BodyProxy* Usable(RigidBody* body, const PhysicsWorld* self) const {
    if (body == nullptr || body->world_ != self || body->proxy_ == nullptr) return nullptr;
    return body->proxy_->inWorld ? body->proxy_ : nullptr;
  }

  // --- Sync -------------------------------------------------------------------------------------------------------

  void Sync(PhysicsWorld* self, bool phase) {
    Sweep();
    ReadBodies(self, phase);
    SyncColliders(self);
    ApplyBodies();
    SyncJoints(self);
    WakeQueued();
  }

  void Sweep() {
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

  static glm::vec3 ParentScale(const Transform& t) {
    return t.GetParent() != nullptr ? t.GetParent()->GetLossyScale() : glm::vec3(1.0f);
  }

  static void Remember(BodyProxy& b) {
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
  static bool Carried(const BodyProxy& b) {
    if (!b.inWorld || b.kinematic || b.driven || b.body->IsKinematic()) return false;
    if (b.parentBody != nullptr && b.parentBody->Dynamic() && b.parentBody->movedByCode) return false;
    const Transform& t = *b.transform;
    return (t.GetPosition() != b.syncedPosition || t.GetRotation() != b.syncedRotation) &&
           t.GetLocalPosition() == b.syncedLocalPosition && t.GetLocalRotation() == b.syncedLocalRotation &&
           ParentScale(t) == b.syncedParentScale;
  }

  void SortWriteOrder() {
    if (!writeOrderDirty) return;
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
    writeOrderDirty = false;
  }

  void ReadBodies(const PhysicsWorld* self, bool phase) {
    for (auto& b : bodies) {
      const Transform& t = *b->transform;
      int depth = 0;
      b->parentBody = nullptr;
      for (const Transform* p = t.GetParent(); p != nullptr; p = p->GetParent()) {
        ++depth;
        if (b->parentBody != nullptr) continue;
        if (RigidBody* above = p->GetGameObject().GetComponent<RigidBody>();
            above != nullptr && above->world_ == self) {
          b->parentBody = above->proxy_;
        }
      }
      if (depth != b->depth) writeOrderDirty = true;
      b->depth = depth;
      if (phase) {
        const AnimationDriver* driver = b->body->GetGameObject().GetComponentInParent<AnimationDriver>();
        b->driven = driver != nullptr && driver->IsDriving();
      }
    }
    // Parents first: a body put back takes the bodies below it along.
    SortWriteOrder();
    for (BodyProxy* b : writeOrder) {
      Transform& t = *b->transform;
      if (Carried(*b)) {
        t.SetPositionAndRotation(b->syncedPosition, b->syncedRotation);
        Remember(*b);
      }
      b->framePosition = t.GetPosition();
      b->frameRotation = t.GetRotation();
      b->frameScale = FrameScale(t.GetLossyScale());
      b->movedByCode = b->framePosition != b->syncedPosition || b->frameRotation != b->syncedRotation;
    }
  }

  RigidBody* Attached(ColliderProxy& c) {
    const Transform* t = c.transform;
    bool same = c.epoch == epoch;
    if (same) {
      size_t i = 0;
      for (const Transform* x = t; x != nullptr; x = x->GetParent(), ++i) {
        if (i >= c.chain.size() || c.chain[i] != x) {
          same = false;
          break;
        }
      }
      same = same && i == c.chain.size();
    }
    if (!same) {
      c.attached = c.collider->GetAttachedRigidBody();
      c.chain.clear();
      for (const Transform* x = t; x != nullptr; x = x->GetParent()) c.chain.push_back(x);
      c.epoch = epoch;
    }
    return c.attached;
  }

  void SyncColliders(PhysicsWorld* self) {
    for (auto& cp : colliders) {
      ColliderProxy& c = *cp;
      Collider& collider = *c.collider;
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

      const Transform& t = *c.transform;
      const glm::vec3 scale = t.GetLossyScale();
      const ColliderShape shape = collider.GetShape();
      if (!SameShape(shape, c.keyShape) || scale != c.keyScale) {
        c.keyShape = shape;
        c.keyScale = scale;
        c.nextKey = MakeKey(shape, scale);
      }
      const ShapeKey& key = c.nextKey;
      glm::vec3 position{0.0f};
      glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
      if (owner != nullptr) {
        PlaceInBody(t, *owner->transform, collider.GetCenter(), position, rotation);
      } else if (slot != Slot::None) {
        rotation = t.GetRotation();
        position = t.GetParent() == nullptr ? t.GetPosition() + rotation * (scale * collider.GetCenter())
                                            : t.TransformPoint(collider.GetCenter());
      }
      const int layer = collider.GetGameObject().GetLayer();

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

  void Place(ColliderProxy& c, Slot slot, BodyProxy* owner, const ShapeKey& key, glm::vec3 position, glm::quat rotation,
             int layer) {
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
    int flags =
        slot == Slot::BodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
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

  void Unplace(ColliderProxy& c) {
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
  void DetachFromCompound(ColliderProxy& c) {
    btCompoundShape& compound = *c.owner->compound;
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) {
      if (compound.getChildShape(i) == c.shape.get()) compound.removeChildShapeByIndex(i);
    }
    if (c.owner->inWorld) CleanPairs(c.owner->rigid.get());
    c.owner->shapeDirty = true;
  }

  // Children, centre of mass and inertia (per kilogram) of a body from its solid colliders. True when the shape
  // object itself changed, which the pair rules depend on.
  bool RebuildShape(BodyProxy& b) {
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
      std::vector<btScalar> masses;
      float totalVolume = 0.0f;
      for (ColliderProxy* c : b.solids) totalVolume += Volume(c->key);
      for (ColliderProxy* c : b.solids) {
        compound.addChildShape(ToBt(c->position, c->rotation), c->shape.get());
        masses.push_back(totalVolume > 0.0f ? Volume(c->key) / totalVolume
                                            : 1.0f / static_cast<float>(b.solids.size()));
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

  void ApplyBodies() {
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

  void PlaceTriggers(BodyProxy& b, const btTransform& frame) {
    for (ColliderProxy* c : b.triggers) {
      c->object->setWorldTransform(frame * ToBt(c->position, c->rotation));
      c->object->forceActivationState(b.rigid->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
      world.updateSingleAabb(c->object.get());
    }
  }

  // --- Joints -----------------------------------------------------------------------------------------------------

  void DropConstraint(JointProxy& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = nullptr;
    j.b = nullptr;
  }

  void RemoveConstraintsOf(const BodyProxy& b) {
    for (auto& j : joints) {
      if (j->a == &b || j->b == &b) DropConstraint(*j);
    }
  }

  void SyncJoints(PhysicsWorld* self) {
    for (auto& jp : joints) {
      JointProxy& j = *jp;
      CharacterJoint& joint = *j.joint;
      RigidBody* own = joint.GetGameObject().GetComponent<RigidBody>();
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

  void Configure(JointProxy& j, CharacterJoint& joint, const BodyProxy& a, const BodyProxy* b, int ownId,
                 int connectedId) {
    const glm::quat rotationB = b != nullptr ? b->syncedRotation : glm::quat(1, 0, 0, 0);
    j.basisA = JointBasis(joint.axis_, joint.swingAxis_);
    j.basisB = glm::normalize(glm::inverse(rotationB) * a.syncedRotation * j.basisA);
    // The bodies were just placed where their transforms are.
    if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = joint.FindConnectedAnchor();
    j.configured = true;
    j.ownId = ownId;
    j.connectedId = connectedId;
  }

  // --- Steps and contacts -----------------------------------------------------------------------------------------

  void Step() {
    for (auto& b : bodies) {
      if (!b->inWorld) continue;
      btRigidBody& rigid = *b->rigid;
      if (b->pendingForce != glm::vec3(0.0f)) {
        if (!b->kinematic) {
          rigid.applyCentralForce(ToBt(b->pendingForce));
          rigid.activate(true);
        }
        b->pendingForce = glm::vec3(0.0f);
      }
      b->awake = b->awake || rigid.isActive();
      b->preLinear = rigid.getLinearVelocity();
      b->preAngular = rigid.getAngularVelocity();
      b->preCenter = rigid.getCenterOfMassPosition();
    }
    world.stepSimulation(kFixedStep, 0, kFixedStep);
    ++steps;
    for (auto& b : bodies) {
      if (b->inWorld && !b->triggers.empty() && b->awake) PlaceTriggers(*b, b->FrameTransform());
    }
    ScanContacts();
  }

  static btVector3 PointVelocity(const BodyProxy* b, const btVector3& point) {
    if (b == nullptr) return btVector3(0, 0, 0);
    return b->preLinear + b->preAngular.cross(point - b->preCenter);
  }

  void ScanContacts() {
    touchingNow.clear();
    beganNow.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        ColliderProxy* c0 = ColliderOf(m->getBody0(), p.m_index0);
        ColliderProxy* c1 = ColliderOf(m->getBody1(), p.m_index1);
        if (c0 == nullptr || c1 == nullptr || c0->collider == nullptr || c1->collider == nullptr) continue;
        const uint64_t key = PairKey(c0->id, c1->id);
        const bool was = touching.contains(key);
        if (p.getDistance() > (was ? kKeepTouch : kBeginTouch)) continue;
        touchingNow.insert(key);
        if (was) continue;
        auto [it, fresh] = beganNow.try_emplace(key, began.size());
        if (fresh) {
          BeganContact contact;
          contact.a = c0->collider;
          contact.b = c1->collider;
          contact.bodyA = c0->owner != nullptr ? c0->owner->body : nullptr;
          contact.bodyB = c1->owner != nullptr ? c1->owner->body : nullptr;
          contact.trigger = c0->collider->IsTrigger() || c1->collider->IsTrigger();
          const btVector3 at = 0.5f * (p.getPositionWorldOnA() + p.getPositionWorldOnB());
          contact.relativeVelocity = ToGlm(PointVelocity(c1->owner, at) - PointVelocity(c0->owner, at));
          began.push_back(std::move(contact));
        }
        BeganContact& contact = began[it->second];
        const bool flipped = contact.a.Get() != c0->collider;
        const glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
        ContactPoint point;
        point.point = ToGlm(0.5f * (p.getPositionWorldOnA() + p.getPositionWorldOnB()));
        point.normal = flipped ? -normal : normal;
        point.separation = p.getDistance();
        contact.points.push_back(point);
      }
    }
    touching.swap(touchingNow);
  }

  static void Tell(const BeganContact& e, bool sideA) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    if (!selfRef || !otherRef) return;
    Collider& self = *selfRef;
    RigidBody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
    RigidBody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();

    std::vector<Ref<Component>> recipients;
    for (Component* c : self.GetGameObject().GetAllComponents()) recipients.emplace_back(c);
    if (selfBody != nullptr && &selfBody->GetGameObject() != &self.GetGameObject()) {
      for (Component* c : selfBody->GetGameObject().GetAllComponents()) recipients.emplace_back(c);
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
    std::vector<ContactPoint> points = e.points;
    glm::vec3 relative = e.relativeVelocity;
    if (!sideA) {
      for (ContactPoint& p : points) p.normal = -p.normal;
      relative = -relative;
    }
    const Collision collision(self, *otherRef, otherBody, std::move(points), relative);
    for (const Ref<Component>& r : recipients) {
      if (!selfRef || !otherRef) return;
      Component* c = r.Get();
      if (c == nullptr || !c->IsActiveAndEnabled()) continue;
      CallGuarded(*c, "OnCollision", [c, &collision] { c->OnCollision(collision); });
    }
  }

  void TellBegan() {
    std::vector<BeganContact> told;
    told.swap(began);
    for (const BeganContact& e : told) {
      Tell(e, true);
      Tell(e, false);
    }
  }

  void WriteBack() {
    SortWriteOrder();
    // A body that code moved during the contact handlers keeps that place, which the next sync takes. One that slept
    // through the steps is left alone, unless a body above it moved it.
    for (BodyProxy* b : writeOrder) {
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
      b->awake = false;
      if (b->written) Remember(*b);
    }
  }

  // Declared in construction order.
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in the order they joined
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::vector<BodyProxy*> writeOrder;
  bool writeOrderDirty = true;
  bool anyRemoved = false;
  bool autoSync = true;
  uint64_t epoch = 1;

  uint32_t ignore[kLayerCount] = {};
  glm::vec3 gravity = kDefaultGravity;
  double accumulator = 0.0;  // s
  int64_t steps = 0;

  std::unordered_set<uint64_t> touching;  // collider pairs touching after the last step
  std::unordered_set<uint64_t> touchingNow;
  std::unordered_map<uint64_t, size_t> beganNow;
  std::vector<BeganContact> began;
  std::vector<std::pair<btVector3, btVector3>> wakeBoxes;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive this world (a scene kept elsewhere) must not reach back into it.
  for (auto& c : impl_->colliders) {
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
  w.accumulator += std::max(0.0f, std::isfinite(deltaSeconds) ? deltaSeconds : 0.0f);
  // The tolerance lets a frame of exactly one step (in float) pay for exactly one step.
  int steps = static_cast<int>(w.accumulator / kFixedStep + 1e-3);
  if (steps > kMaxStepsPerPhase) {
    steps = kMaxStepsPerPhase;
    w.accumulator = 0.0;
  } else {
    w.accumulator = std::max(0.0, w.accumulator - steps * static_cast<double>(kFixedStep));
  }
  if (steps == 0) return;
  for (int i = 0; i < steps; ++i) w.Step();
  w.TellBegan();
  w.WriteBack();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(this, false); }

void PhysicsWorld::CheckRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  if (!Finite(origin)) throw std::invalid_argument("ray origin must be finite");
  if (!Finite(direction) || glm::length(direction) < 1e-12f) {
    throw std::invalid_argument("ray direction must be finite and non-zero");
  }
  if (std::isnan(maxDistance) || maxDistance < 0.0f) {
    throw std::invalid_argument("ray distance must be 0 or more, got " + std::to_string(maxDistance));
  }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  CheckRay(origin, direction, maxDistance);
  Impl& w = *impl_;
  if (w.autoSync) w.Sync(this, false);
  const float length = std::min(maxDistance, kMaxRayDistance);
  if (length <= 0.0f) return false;
  const glm::vec3 unit = glm::normalize(direction);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  Impl::RayCallback ray(layerMask);
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  w.world.rayTest(from, to, ray);
  if (ray.hit == nullptr) return false;
  ColliderProxy& c = *ray.hit;
  hit.collider = c.collider;
  hit.rigidBody = c.owner != nullptr ? c.owner->body : nullptr;
  hit.transform = hit.rigidBody != nullptr ? &hit.rigidBody->GetTransform() : &c.collider->GetTransform();
  hit.distance = ray.m_closestHitFraction * length;
  hit.point = origin + unit * hit.distance;
  const float n = ray.normal.length();
  hit.normal = n > 0.0f ? ToGlm(ray.normal / n) : -unit;
  return true;
}

glm::vec3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (!Finite(gravity)) throw std::invalid_argument("gravity must be finite");
  Impl& w = *impl_;
  w.gravity = gravity;
  w.world.setGravity(ToBt(gravity));
  // The world only reaches awake bodies.
  for (auto& b : w.bodies) {
    if (b->inWorld) b->rigid->setGravity(b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  }
  w.WakeAll();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  Impl& w = *impl_;
  if (w.Ignores(a, b) == ignore) return;
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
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
  collider.proxy_ = proxy.get();
  impl_->colliders.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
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
  ++impl_->epoch;
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (body.world_ != this) return;
  BodyProxy& proxy = *body.proxy_;
  if (proxy.inWorld) {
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
  joint.proxy_->joint = nullptr;
  joint.world_ = nullptr;
  joint.proxy_ = nullptr;
  impl_->anyRemoved = true;
}

void PhysicsWorld::OnBodiesChanged() { ++impl_->epoch; }

glm::vec3 PhysicsWorld::GetVelocity(const RigidBody& body) const {
  const BodyProxy& b = *body.proxy_;
  return b.inWorld ? ToGlm(b.rigid->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(RigidBody& body, glm::vec3 velocity) {
  BodyProxy& b = *body.proxy_;
  body.velocity_ = velocity;
  if (!b.Dynamic()) {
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
    if (!body.IsKinematic()) body.velocity_ += impulse / body.GetMass();
    return;
  }
  if (b.kinematic) {
    // Let go since the last phase (its animation just stopped): it starts from this push.
    const AnimationDriver* driver = body.GetGameObject().GetComponentInParent<AnimationDriver>();
    const bool staysKinematic = body.IsKinematic() || (driver != nullptr && driver->IsDriving());
    if (staysKinematic) return;
    if (!b.linearPending) body.velocity_ = glm::vec3(0.0f);
    body.velocity_ += impulse / body.GetMass();
    b.linearPending = true;
    return;
  }
  b.rigid->applyCentralImpulse(ToBt(impulse));
  b.rigid->activate(true);
}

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
