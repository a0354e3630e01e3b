#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

// The player character. It never moves by input: every move is a linear tween of its world
// position at `velocity`, started by the game flow or by a stage's consequences.
class Player : public sw::Behaviour {
  SW_TYPE(Player, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Player>& t);

  void OnCreate() override;

  bool IsBeated() const { return isBeated; }
  void SetIsBeated(bool value) { isBeated = value; }

  // Walks at the current height to the destination's horizontal position.
  void WalkThroughWoodPlank(glm::vec3 destination);
  // Walks straight to the destination, collider off until it arrives.
  void MoveToNextStage(glm::vec3 destination);
  // Walks toward pos at the current height, unless beaten; StopRun stops it.
  void MoveTo(glm::vec3 pos);
  void StopRun();
  void ResetRotation();
  void SetPos(glm::vec3 pos);
  // Every walk and fall ends where it is, and the collider is back on: the player at rest for a new attempt.
  void StopMoving();
  // Walks over the hole at pos, then drops 15 units.
  void FallOut(glm::vec3 pos);

  float velocity = 1.0f;  // m/s

 private:
  // A linear tween of the world position to target at `velocity`.
  sw::Tween Walk(glm::vec3 target);

  glm::quat rootRotation{1.0f, 0.0f, 0.0f, 0.0f};
  sw::Ref<sw::BoxCollider> playerCollider;
  sw::Sequence _sequence;
  bool isBeated = false;
};
