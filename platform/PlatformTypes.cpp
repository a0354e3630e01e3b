/*
 * Hands the platform's scene, physics, animation, effect, rendering and UI types to the type
 * registry, one template call for each. Registration here happens when RegisterPlatformTypes is
 * called, so that call has to come before data naming these types is read. The list is kept by
 * hand: a new platform type needs its header included above and its own Add line below. Game
 * classes such as StageDots and WinPanel are not part of it.
 */
#include "platform/PlatformTypes.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/fracture/FractureManager.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SerializedBehaviour.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementAnimator.h"
#include "platform/ui/UIElementAnimatorManager.h"

namespace sw {

void RegisterPlatformTypes() {
  TypeRegistry::Add<GameObject>();
  TypeRegistry::Add<Transform>();
  TypeRegistry::Add<Behaviour>();
  TypeRegistry::Add<SerializedBehaviour>();
  // Collider is listed ahead of its box, sphere and capsule kinds, as Renderer is ahead of the
  // mesh and line ones; a new member of either family fits after them.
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
