/*
 * Looks up the scene's fragment holder by type and creates an object carrying one only when the
 * search finds none.
 */
#include "platform/fracture/FractureManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace sw {

SW_DEFINE_TYPE(FractureManager, "FractureManager")

FractureManager& FractureManager::Obtain(Scene& scene) {
  if (FractureManager* found = scene.FindObjectOfType<FractureManager>()) return *found;
  return scene.CreateGameObject(kObjectName).AddComponent<FractureManager>();
}

}  // namespace sw
