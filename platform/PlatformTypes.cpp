#include "PlatformTypes.h"

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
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
  TypeRegistry::Add<Collider>();
  TypeRegistry::Add<BoxCollider>();
  TypeRegistry::Add<SphereCollider>();
  TypeRegistry::Add<CapsuleCollider>();
  TypeRegistry::Add<RigidBody>();
  TypeRegistry::Add<CharacterJoint>();
}

}  // namespace sw
