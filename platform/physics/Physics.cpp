/*
 * Forwards static calls to the physics world held by WorldServices. The world is looked up afresh
 * on each call, so no pointer to it is kept here. Forwarded calls reach it through Bound, which
 * hands the lookup the caller's name, while GetWorld uses Find and lets the caller handle null.
 */
#include "platform/physics/Physics.h"

#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {

PhysicsWorld& Bound(const char* call) { return *WorldServices::Get(call).physics; }

void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0 to 31");
  }
}

}  // namespace

// Collider::OnEnabled relies on the null to skip joining when no world runs.
PhysicsWorld* Physics::GetWorld() {
  const WorldServices* services = WorldServices::Find();
  return services != nullptr ? services->physics : nullptr;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Bound("Physics::Raycast").Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  // The RaycastHit argument picks the overload above, so this does not call itself.
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

glm::vec3 Physics::GetGravity() { return Bound("Physics::GetGravity").GetGravity(); }
void Physics::SetGravity(glm::vec3 gravity) { Bound("Physics::SetGravity").SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Both layers are checked before the world is looked up, so a bad one throws std::out_of_range
  // even with no world running.
  CheckLayer(a);
  CheckLayer(b);
  Bound("Physics::IgnoreLayerCollision").IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  CheckLayer(a);
  CheckLayer(b);
  return Bound("Physics::GetIgnoreLayerCollision").GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() { Bound("Physics::SyncTransforms").SyncTransforms(); }
bool Physics::GetAutoSyncTransforms() { return Bound("Physics::GetAutoSyncTransforms").GetAutoSyncTransforms(); }
void Physics::SetAutoSyncTransforms(bool sync) { Bound("Physics::SetAutoSyncTransforms").SetAutoSyncTransforms(sync); }

}  // namespace sw
