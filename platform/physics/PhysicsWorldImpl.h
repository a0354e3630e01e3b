#pragma once

// The physics world's inside, shared by its sources and nothing else: what each collider, body and joint is kept as
// in the simulation, and the simulation with the rules it runs by. PhysicsWorld.h is the face the engine sees.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// PhysicsShapes.cpp derives from Bullet's shapes, so their inline members are compiled there, and GCC's optimiser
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

#include "platform/log/Log.h"
#include "platform/object/ObjectCensus.h"
#include "platform/physics/AnimationDriver.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Transform.h"

namespace sw {

namespace physics_internal {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // m/s²
constexpr float kFriction = 0.6f;
// Torque against rolling and against spinning about the contact normal, per unit of normal impulse: enough to bring
// a rolling capsule or sphere to rest, too little to hold back a box tipping over.
constexpr float kRollingFriction = 0.02f;   // m
constexpr float kSpinningFriction = 0.02f;  // m
// A body falls asleep once it has moved slower than these for kSleepAfter. The angular one is a floor: a small body's
// is higher, so that its farthest point moves no faster than kLinearSleep. The thresholds are strict enough that
// half a second below them is rest: a ragdoll lying still costs a full solve every step until it sleeps.
constexpr float kLinearSleep = 0.1f;   // m/s
constexpr float kAngularSleep = 0.1f;  // rad/s
constexpr float kSleepAfter = 0.5f;    // s

// The user index of every collision object says what its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline void SetSurface(btCollisionObject& object) {
  object.setFriction(kFriction);
  object.setRollingFriction(kRollingFriction);
  object.setSpinningFriction(kSpinningFriction);
}

// The scaled dimensions of a collider's shape: all that decides whether it must be rebuilt.
struct ShapeKey {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  glm::vec3 dims{0.0f};  // box half extents; sphere (radius); capsule (radius, half cylinder, axis)
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey MakeKey(const ColliderShape& shape, glm::vec3 scale);
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key);
float Volume(const ShapeKey& key);
// How far a shape reaches from its centre.
float Reach(const ShapeKey& key);

}  // namespace physics_internal

using namespace physics_internal;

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
  std::vector<const Transform*> chain;  // its transform and its ancestors', as they were then
  uint64_t reparents = 0;               // Transform::GetReparents() when the chain was last compared
  // Transform::GetChanges() when its place was last worked out, from the collider's centre and trigger flag then: 0
  // to work it out.
  uint64_t seenAt = 0;
  glm::vec3 center{0.0f};
  bool trigger = false;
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
  const AnimationDriver* driver = nullptr;             // the nearest on its object or above
  // When parentBody, depth and driver were found: found again when bodies or other objects come or go or its
  // ancestors change.
  uint64_t epoch = 0;
  uint64_t census = 0;
  std::vector<const Transform*> chain;
  uint64_t reparents = 0;
  uint64_t seenAt = 0;  // Transform::GetChanges() when the frame below was read: 0 to read it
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
  RigidBody* own = nullptr;  // the body on the joint's object, as found at ownEpoch
  uint64_t ownEpoch = 0;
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

  // Bullet's ray test, with the shapes that cannot be the nearest hit left out.
  struct RayWalk;
  void RayTest(const btVector3& from, const btVector3& to, RayCallback& result);

  // Wakes the dynamic bodies whose bounds touch a box.
  struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object->getUserIndex() == kBodyObject && !object->isStaticOrKinematicObject()) object->activate(true);
      return true;
    }
  };

  Impl();
  ~Impl();
  static void InstallCallbacks();

  // --- Pair rules -------------------------------------------------------------------------------------------------

  static ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex);
  static BodyProxy* BodyOf(const btCollisionObject* object);
  static bool IsTriggerObject(const btCollisionObject* object);

  // Structural rules, fixed while both objects stay in the world: a pair needs a body on at least one side and two
  // different bodies; a solid pair needs a dynamic one.
  static bool PairWanted(const btCollisionObject* a, const btCollisionObject* b);
  bool Ignores(int a, int b) const { return ((ignore[a] >> b) & 1u) != 0; }

  // A kinematic body below a dynamic one in the hierarchy rides on it: were they to touch, it would push itself
  // along, through the ground if need be.
  static bool Carries(const BodyProxy* above, const BodyProxy* below);
  // Whether below has above among the bodies above it in the hierarchy.
  static bool Below(const BodyProxy* below, const BodyProxy* above);
  static void Skip(btBroadphasePair& pair);

  // The layer matrix, for pairs of single colliders (children of bodies are told apart below), bodies that carry
  // each other, and triggers with the bodies under their own. Asked every step, so a change of layers or of the
  // hierarchy counts at once.
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);
  void CleanPairs(btCollisionObject* object);
  void QueueWake(const btCollisionObject& object);
  void WakeQueued();
  void WakeAll();

  // --- Registration -----------------------------------------------------------------------------------------------

  static bool Alive(const BodyProxy& b) { return b.body != nullptr; }

  BodyProxy* Usable(RigidBody* body, const PhysicsWorld* self) const;

  // --- Sync -------------------------------------------------------------------------------------------------------

  void Sync(PhysicsWorld* self, bool phase);
  void Sweep();
  static glm::vec3 ParentScale(const Transform& t);
  static void Remember(BodyProxy& b);

  // A dynamic body that only the objects above it moved, their scales unchanged. It stays where the simulation has
  // it: a ragdoll does not swing round with the root that turns above it. A change of scale above it still moves it,
  // so that a scaled ragdoll keeps its joints, and so does code placing a dynamic body above it, which brings the
  // bodies below along. Asked parents first.
  static bool Carried(const BodyProxy& b);
  void SortWriteOrder();
  void ReadBodies(const PhysicsWorld* self, bool phase);
  // Whether a transform and its ancestors are still those of a chain kept; Keep stores them. Walked only when a
  // transform somewhere was reparented since `reparents`, which it brings up to date.
  static bool SameChain(const std::vector<const Transform*>& chain, const Transform& t, uint64_t& reparents);
  static void KeepChain(std::vector<const Transform*>& chain, const Transform& t);
  void FindAbove(BodyProxy& b, const PhysicsWorld* self);
  RigidBody* Attached(ColliderProxy& c);
  void SyncColliders(PhysicsWorld* self);
  void Place(ColliderProxy& c, Slot slot, BodyProxy* owner, const ShapeKey& key, glm::vec3 position, glm::quat rotation,
             int layer);
  void Unplace(ColliderProxy& c);

  // Before a body collider's shape goes, so that the body never holds a freed one; the body rebuilds its shape next.
  void DetachFromCompound(ColliderProxy& c);

  // Children, centre of mass and inertia (per kilogram) of a body from its solid colliders. True when the shape
  // object itself changed, which the pair rules depend on.
  bool RebuildShape(BodyProxy& b);
  void ApplyBodies();
  void PlaceTriggers(BodyProxy& b, const btTransform& frame);

  // --- Joints -----------------------------------------------------------------------------------------------------

  void DropConstraint(JointProxy& j);
  void RemoveConstraintsOf(const BodyProxy& b);
  void SyncJoints(PhysicsWorld* self);
  void Configure(JointProxy& j, CharacterJoint& joint, const BodyProxy& a, const BodyProxy* b, int ownId,
                 int connectedId);

  // --- Steps and contacts -----------------------------------------------------------------------------------------

  void Step();
  static btVector3 PointVelocity(const BodyProxy* b, const btVector3& point);
  void ScanContacts();
  void Tell(const BeganContact& e, bool sideA);
  void TellBegan();
  void WriteBack();

  // Bullet's pools of contact manifolds and collision algorithms, made whole up front (Bullet's own 4096 of each
  // are 4.4 MB). The campaign's busiest moment holds 361 manifolds and 708 algorithms; past a pool, Bullet takes
  // from the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
    return info;
  }

  // Declared in construction order.
  PairFilter filter;
  btDefaultCollisionConfiguration config{PoolSizes()};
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

  // Collider pairs touching after the last step, sorted, and those of the step under way; vectors that keep their
  // room, so that a step allocates nothing.
  std::vector<uint64_t> touching;
  std::vector<uint64_t> touchingNow;
  std::vector<std::pair<uint64_t, size_t>> beganNow;  // a pair that began in this step, and its place in began
  // The contacts that began in this phase's steps are began[0, beganCount); the entries past it are kept for their
  // room, and so are Tell's lists.
  std::vector<BeganContact> began;
  size_t beganCount = 0;
  std::vector<Component*> components;
  std::vector<Ref<Component>> recipients;
  std::vector<ContactPoint> sidePoints;
  std::vector<btScalar> massShares;  // RebuildShape's, kept for its room
  std::vector<std::pair<btVector3, btVector3>> wakeBoxes;
};

}  // namespace sw
