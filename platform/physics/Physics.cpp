#include "platform/physics/Physics.h"

#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsWorld.h"

namespace sw {

namespace {

PhysicsWorld* bound = nullptr;
constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0 to 31");
  }
}

}  // namespace

void Physics::Bind(PhysicsWorld* world) { bound = world; }

PhysicsWorld* Physics::GetWorld() { return bound; }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  if (bound == nullptr) {
    PhysicsWorld::CheckRay(origin, direction, maxDistance);
    return false;
  }
  return bound->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

glm::vec3 Physics::GetGravity() { return bound != nullptr ? bound->GetGravity() : kDefaultGravity; }

void Physics::SetGravity(glm::vec3 gravity) {
  if (bound != nullptr) bound->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  if (bound != nullptr) bound->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  CheckLayer(a);
  CheckLayer(b);
  return bound != nullptr && bound->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
  if (bound != nullptr) bound->SyncTransforms();
}

bool Physics::GetAutoSyncTransforms() { return bound == nullptr || bound->GetAutoSyncTransforms(); }

void Physics::SetAutoSyncTransforms(bool sync) {
  if (bound != nullptr) bound->SetAutoSyncTransforms(sync);
}

}  // namespace sw
