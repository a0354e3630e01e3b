#include "PlatformTypes.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "fracture/FractureManager.h"
#include "fracture/MeshFracture.h"
#include "fx/ParticleSystem.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "reflect/TypeRegistry.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshRenderer.h"
#include "render/Outline.h"
#include "render/Renderer.h"
#include "scene/Behaviour.h"
#include "scene/GameObject.h"
#include "scene/SerializedBehaviour.h"
#include "scene/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"
#include "ui/UIElementAnimator.h"
#include "ui/UIElementAnimatorManager.h"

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
  TypeRegistry::Add<Animator>();
  TypeRegistry::Add<ParticleSystem>();
  TypeRegistry::Add<AudioSource>();
  TypeRegistry::Add<MeshFracture>();
  TypeRegistry::Add<FractureManager>();
  TypeRegistry::Add<Camera>();
  TypeRegistry::Add<Renderer>();
  TypeRegistry::Add<MeshRenderer>();
  TypeRegistry::Add<LineRenderer>();
  TypeRegistry::Add<Light>();
  TypeRegistry::Add<Outline>();
  TypeRegistry::Add<Canvas>();
  TypeRegistry::Add<RectTransform>();
  TypeRegistry::Add<Image>();
  TypeRegistry::Add<Text>();
  TypeRegistry::Add<Shadow>();
  TypeRegistry::Add<Button>();
  TypeRegistry::Add<UIElementAnimator>();
  TypeRegistry::Add<UIElementAnimatorManager>();
}

}  // namespace sw
