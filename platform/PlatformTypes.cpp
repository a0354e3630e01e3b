#include "PlatformTypes.h"

#include "reflect/TypeRegistry.h"
#include "scene/Behaviour.h"
#include "scene/GameObject.h"
#include "scene/SerializedBehaviour.h"
#include "scene/Transform.h"

namespace sw {

void RegisterPlatformTypes() {
  TypeRegistry::Add<GameObject>();
  TypeRegistry::Add<Transform>();
  TypeRegistry::Add<Behaviour>();
  TypeRegistry::Add<SerializedBehaviour>();
}

}  // namespace sw
