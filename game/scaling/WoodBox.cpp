/*
 * Turns the box's contacts into verdicts for actionController. FallDown and AddForce each raise a
 * flag and add a body; with neither flag up, contacts are not judged. A dropped box goes by its
 * own scaleType and what it meets, a pushed one by whether it meets an Enemy. OnCollision latches
 * its result in isCollided, which OnTriggerBegin does not read.
 */
#include "game/scaling/WoodBox.h"

#include <glm/geometric.hpp>

#include "game/outcome/ActionController.h"
#include "game/scaling/Enemy.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

SW_DEFINE_TYPE(WoodBox, "WoodBox")

namespace {

constexpr float kPushImpulse = 50.0f;  // N·s per unit of direction
constexpr float kBreakDelay = 0.2f;    // s
constexpr float kThudSpeed = 2.0f;     // m/s, a landing heard

ScalableObject* ScalableOn(const sw::Collider& collider) {
  return collider.GetGameObject().GetComponent<ScalableObject>();
}

bool IsWall(const sw::Collider& collider) { return collider.GetGameObject().CompareTag("Wall"); }

}  // namespace

void WoodBox::Describe(sw::TypeBuilder<WoodBox>& t) {
  t.Field("isCheckFallDownEnemy", &WoodBox::isCheckFallDownEnemy);
  t.Field("isAddForce", &WoodBox::isAddForce);
  t.Field("isCollided", &WoodBox::isCollided);
}

void WoodBox::AddRigid() {
  sw::Log::Info("add rigid");
  AddBody();
}

void WoodBox::FallDown() {
  sw::Log::Info("falldown");
  isCheckFallDownEnemy = true;
  AddRigid();
}

void WoodBox::AddForce(glm::vec3 direction) {
  isAddForce = true;
  AddRigid();
  // AddBody gives a demolished box no body, so there may be none to push. A direction of length
  // 0.5 yields an impulse of 25 N·s.
  if (sw::RigidBody* body = GetComponent<sw::RigidBody>()) body->AddImpulse(direction * kPushImpulse);
}

void WoodBox::BreakBox() { Shatter(); }

// Unlike BreakBox, this removes the object without showing its pieces.
void WoodBox::Break() { GetScene().Destroy(GetGameObject(), kBreakDelay); }

void WoodBox::OnCollision(const sw::Collision& collision) {
  // Comes before the flag checks, so a box that is not armed is heard too.
  if (glm::length(collision.GetRelativeVelocity()) > kThudSpeed) sw::Audio::Play("thud");
  if (!isCheckFallDownEnemy && !isAddForce) return;
  if (isCollided) return;
  const sw::Collider& other = collision.GetCollider();
  if (isCheckFallDownEnemy) {
    if (scaleType == ScaleType::UP) {
      const ScalableObject* scalable = ScalableOn(other);
      // For a grown box, a contact that fails this test gives no verdict and leaves the latch open
      // for a later one.
      if (scalable != nullptr && scalable->GetScaleType() != ScaleType::DOWN) {
        actionController->ClearEnemyByWoodBox();
        isCollided = true;
      }
    } else if (!IsWall(other)) {
      actionController->ChaseAndBeatPlayer();
      isCollided = true;
    }
  }
  // StopScale takes this tag away, so an object whose scaling has completed does not count. A
  // tagged object that is no Enemy still sets the latch, without a verdict.
  if (isAddForce && other.GetGameObject().CompareTag("ScalableObject")) {
    if (dynamic_cast<Enemy*>(ScalableOn(other)) != nullptr) {
      actionController->ClearEnemyByWoodBoxForce(GetTransform().GetPosition());
    }
    isCollided = true;
  }
}

void WoodBox::OnTriggerBegin(sw::Collider& other) {
  if (!isCheckFallDownEnemy && !isAddForce) return;
  if (isCheckFallDownEnemy) {
    if (scaleType == ScaleType::UP) {
      if (const ScalableObject* scalable = ScalableOn(other)) {
        if (scalable->GetScaleType() == ScaleType::DOWN) {
          actionController->ClearEnemyByWoodBox();
        } else {
          actionController->ChaseAndBeatPlayer();
        }
      }
    } else if (!IsWall(other)) {
      actionController->ChaseAndBeatPlayer();
    }
    // Whatever the verdict above, even none, a dropped box shatters on anything but a wall.
    if (!IsWall(other)) BreakBox();
  }
  // No tag is asked for here, so an enemy that has finished scaling still counts.
  if (isAddForce && dynamic_cast<Enemy*>(ScalableOn(other)) != nullptr) {
    actionController->ClearEnemyByWoodBoxForce(GetTransform().GetPosition());
  }
}
