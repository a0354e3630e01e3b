#pragma once

#include <glm/vec3.hpp>

#include "game/scaling/CharactorRagdoll.h"
#include "game/scaling/ScalableObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

// The enemy: stands facing the camera; told to, it runs at the player and beats him on contact.
// Growing it doubles its speed. Killed, it shows its dead face and goes limp as a ragdoll.
class Enemy : public ScalableObject {
  SW_TYPE(Enemy, ScalableObject)

  static void Describe(sw::TypeBuilder<Enemy>& t);

  Enemy() { objType = ScalableObjectType::Enemy; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerBegin(sw::Collider& other) override;

  void ScaleUp() override;
  void ScaleDown() override { ScalableObject::ScaleDown(); }

  // Starts the run at the player; a second call, or a call on a dead enemy, does nothing.
  void ChaseAndBeatPlayer();
  // Once: the dead face, the ragdoll; the dead neither chase nor beat.
  void Die();
  // Throws the ragdoll along the unit direction dir with a random force from 300 to 400.
  void AddForce(glm::vec3 dir);
  void IncreaseSpeed() { baseSpeed *= 2.0f; }

  bool IsChasePlayer() const { return isChasePlayer; }
  bool IsBeated() const { return isBeated; }
  bool IsDead() const { return isDead; }
  float GetBaseSpeed() const { return baseSpeed; }
  CharactorRagdoll* GetRagdoll() const { return charactorRagdoll.Get(); }

 private:
  // The camera's position at the enemy's own height.
  glm::vec3 CameraTarget() const;

  sw::Ref<sw::Animator> anim;
  sw::Ref<sw::Camera> mainCamera;
  sw::Ref<CharactorRagdoll> charactorRagdoll;
  sw::Ref<sw::BoxCollider> _collider;
  sw::Ref<sw::GameObject> deadFace;
  bool isChasePlayer = false;
  bool isBeated = false;
  float baseSpeed = 0.5f;  // m/s
  bool isDead = false;
};
