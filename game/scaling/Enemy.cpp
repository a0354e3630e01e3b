/*
 * Runs an enemy from standing, through the chase, to the hit or its death. ChaseAndBeatPlayer sets
 * the chase flag, OnUpdate then moves the enemy toward the camera's position, and OnTriggerBegin
 * ends the run on touching the player. isBeated here means that this enemy has landed its hit: it
 * still turns to the camera but no longer moves. isDead overrides the rest, stopping the turning,
 * the chase and the hit.
 */
#include "game/scaling/Enemy.h"

#include <glm/geometric.hpp>

#include "game/flow/Constants.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/scaling/Flinch.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(Enemy, "Enemy")

void Enemy::Describe(sw::TypeBuilder<Enemy>& t) {
  t.Field("anim", &Enemy::anim).Required();
  t.Field("mainCamera", &Enemy::mainCamera);
  t.Field("charactorRagdoll", &Enemy::charactorRagdoll).Required();
  t.Field("_collider", &Enemy::_collider).Required();
  t.Field("deadFace", &Enemy::deadFace).Required();
  t.Field("isChasePlayer", &Enemy::isChasePlayer);
  t.Field("isBeated", &Enemy::isBeated);
  t.Field("baseSpeed", &Enemy::baseSpeed);
}

glm::vec3 Enemy::CameraTarget() const {
  const glm::vec3 camera = mainCamera->GetTransform().GetPosition();
  // Taking the enemy's own height keeps it upright when it looks at the target, and level when it
  // runs there.
  return {camera.x, GetTransform().GetPosition().y, camera.z};
}

void Enemy::OnCreate() {
  mainCamera = sw::Camera::GetMain(GetScene());
  if (mainCamera) GetTransform().LookAt(CameraTarget());
  // The animator drives the body until Die, so the ragdoll starts disabled.
  charactorRagdoll->SetEnabled(false);
}

// The configured speed replaces the one read from data.
void Enemy::OnStart() { baseSpeed = GameManager::Instance()->config->enemySpeed; }

void Enemy::OnUpdate() {
  if (!mainCamera || isDead) return;
  sw::Transform& transform = GetTransform();
  const glm::vec3 target = CameraTarget();
  transform.LookAt(target);
  if (isBeated || !isChasePlayer) return;
  // The direction is turned into the enemy's own axes for Translate, and normalised below so that
  // the pace does not depend on the distance.
  const glm::vec3 local = transform.InverseTransformDirection(target - transform.GetPosition());
  // Normalising a zero vector would give NaN, so an enemy already at the target stays put.
  if (glm::length(local) <= 0.0f) return;
  transform.Translate(glm::normalize(local) * baseSpeed * sw::Time::Delta());
}

void Enemy::OnTriggerBegin(sw::Collider& other) {
  if (isDead || isBeated || !other.GetGameObject().CompareTag("Player")) return;
  anim->SetTrigger(Constants::AnimatorParameter::Attack);
  sw::Audio::Play("thud");
  isChasePlayer = false;
  Player* player = other.GetGameObject().GetComponent<Player>();
  if (player != nullptr) {
    // This test must come before StopRun, which sets the player's flag; it keeps a second enemy's
    // hit from starting the death camera again.
    if (!player->IsBeated()) {
      sw::Log::Info("beated");
      GameController::Instance()->SetDeathCam();
    }
    player->StopRun();
  }
  isBeated = true;
  GameEvents::Emit("enemy-attack", {{"object", GameEvents::NameOf(GetGameObject())}});
}

void Enemy::ScaleUp() {
  ScalableObject::ScaleUp();
  // Growth compounds: 0.5 becomes 1 after one call and 2 after two.
  baseSpeed *= 2.0f;
}

void Enemy::ChaseAndBeatPlayer() {
  if (isDead || isChasePlayer) return;
  isChasePlayer = true;
  anim->SetTrigger(Constants::AnimatorParameter::Run);
  GameEvents::Emit("enemy-chase", {{"object", GameEvents::NameOf(GetGameObject())}});
}

void Enemy::Die() {
  if (isDead) return;
  isDead = true;
  isChasePlayer = false;
  // The fright ends before the dead face shows, since Stop hides the scared face and puts the
  // trembling meshes back.
  if (Flinch* flinch = GetComponent<Flinch>()) flinch->Stop();
  deadFace->SetActive(true);
  charactorRagdoll->SetEnabled(true);
  _collider->SetEnabled(false);
  charactorRagdoll->Enable();
  GameEvents::Emit("enemy-die", {{"object", GameEvents::NameOf(GetGameObject())}});
}

void Enemy::AddForce(glm::vec3 dir) {
  const float force = sw::Random::Range(300.0f, 400.0f);
  // The length of dir scales the throw: a length of 2 would double the impulse.
  charactorRagdoll->AddForce(force, dir);
}
