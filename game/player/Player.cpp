/*
 * Moves the player by tweens whose duration comes from distance and velocity, so the pace is the
 * same over any distance. MoveTo keeps its walk in _sequence, which StopRun kills; the other moves
 * run outside it, and StopMoving ends those by killing the transform's tweens too. The beaten flag
 * holds back MoveTo alone and stays set until SetIsBeated clears it.
 */
#include "game/player/Player.h"

#include <glm/geometric.hpp>

#include "game/flow/GameEvents.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(Player, "Player")

void Player::Describe(sw::TypeBuilder<Player>& t) {
  t.Field("playerCollider", &Player::playerCollider).Required();
  t.Field("velocity", &Player::velocity);
  // Walk divides by velocity, so zero and negative values are refused here; the negated test
  // refuses NaN as well.
  t.Check(+[](const Player& p, sw::ReadContext& ctx) {
    if (!(p.velocity > 0.0f)) {
      sw::ReadContext::Scope at(ctx, "velocity");
      ctx.Fail("a positive walking speed");
    }
  });
}

void Player::OnCreate() { rootRotation = GetTransform().GetRotation(); }

sw::Tween Player::Walk(glm::vec3 target) {
  const float distance = glm::length(GetTransform().GetPosition() - target);
  // For example, 5 units at a velocity of 2 take 2.5 s.
  return sw::Tweens::MoveTo(GetTransform(), target, distance / velocity).SetEase(sw::Ease::Linear);
}

void Player::WalkThroughWoodPlank(glm::vec3 destination) {
  const float y = GetTransform().GetPosition().y;
  Walk({destination.x, y, destination.z});
}

void Player::MoveToNextStage(glm::vec3 destination) {
  playerCollider->SetEnabled(false);
  sw::Ref<sw::BoxCollider> collider = playerCollider;
  Walk(destination).OnComplete([collider] {
    if (collider) collider->SetEnabled(true);
  });
}

void Player::MoveTo(glm::vec3 pos) {
  if (isBeated) return;
  const float y = GetTransform().GetPosition().y;
  _sequence = sw::Tweens::NewSequence();
  _sequence.Append(Walk({pos.x, y, pos.z}));
}

void Player::StopRun() {
  isBeated = true;
  GameEvents::Emit("player-beaten");
  _sequence.Kill();
}

void Player::ResetRotation() { GetTransform().SetRotation(rootRotation); }

void Player::SetPos(glm::vec3 pos) { GetTransform().SetPosition(pos); }

void Player::StopMoving() {
  _sequence.Kill();
  sw::Tweens::Kill(GetTransform());
  // MoveToNextStage turns the collider back on only when its walk completes, so a walk cut short
  // needs it done here.
  playerCollider->SetEnabled(true);
}

void Player::FallOut(glm::vec3 pos) {
  const float y = GetTransform().GetPosition().y;
  sw::Ref<sw::Transform> self = &GetTransform();
  // The height was read before the walk, so the drop is measured from where the player started.
  sw::Tweens::MoveTo(GetTransform(), {pos.x, y, pos.z}, 0.5f).OnComplete([self, pos, y] {
    if (self) sw::Tweens::MoveTo(*self, {pos.x, y - 15.0f, pos.z}, 1.0f);
  });
}
