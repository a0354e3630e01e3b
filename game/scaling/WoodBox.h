#pragma once

#include <glm/vec3.hpp>

#include "game/scaling/WoodenObject.h"

// The wooden box. The judge drops it or a burst pushes it; from then on it judges its own contacts and
// asks the judge to clear the enemies, to fling them, or to set them on the player.
class WoodBox : public WoodenObject {
  SW_TYPE(WoodBox, WoodenObject)

  static void Describe(sw::TypeBuilder<WoodBox>& t);

  WoodBox() { objType = ScalableObjectType::WoodBox; }

  void ScaleUp() override { ScalableObject::ScaleUp(); }
  void ScaleDown() override { ScalableObject::ScaleDown(); }
  void OnCollision(const sw::Collision& collision) override;
  void OnTriggerBegin(sw::Collider& other) override;

  // Drops the box and arms its landing check.
  void FallDown();
  // Gives the box a rigid body, arms its push check and applies an impulse of 50 · direction.
  void AddForce(glm::vec3 direction);
  // Removes the box 0.2 s from now.
  void Break();
  // Physics takes the box; a second call keeps the one body.
  void AddRigid();
  // The whole box disappears and its pieces fly apart.
  void BreakBox();

  bool IsCheckFallDownEnemy() const { return isCheckFallDownEnemy; }
  bool IsAddForce() const { return isAddForce; }
  bool IsCollided() const { return isCollided; }

 private:
  bool isCheckFallDownEnemy = false;
  bool isAddForce = false;
  bool isCollided = false;
};
