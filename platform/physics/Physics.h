#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"

namespace sw {

class PhysicsWorld;

// Game code's view of the running world's simulation; see PhysicsWorld for what each call does. With no world
// running, every call throws (see WorldServices) and GetWorld is null.
class Physics {
 public:
  static constexpr int kAllLayers = -1;

  static PhysicsWorld* GetWorld();

  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers);

  static glm::vec3 GetGravity();  // m/s², (0, -9.81, 0) until set
  static void SetGravity(glm::vec3 gravity);

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Brings the simulation up to the scene now; queries do it themselves while auto sync is on (the default).
  static void SyncTransforms();
  static bool GetAutoSyncTransforms();  // true until set
  static void SetAutoSyncTransforms(bool sync);
};

}  // namespace sw
