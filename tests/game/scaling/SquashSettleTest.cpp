#include <gtest/gtest.h>

#include <string>

#include "game/outcome/ActionController.h"
#include "game/scaling/SquashSettle.h"
#include "game/scaling/Wood.h"
#include "game/scaling/WoodBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameScene.h"

namespace {

class SquashSettleTest : public sw::test::GameScene {
 protected:
  // The settle wobbles a stand-in; the object's own scale is the tween's target from its last frame on, exactly.
  void ExpectSettles(ScalableObject& object, ScaleType type, float factor, sw::MeshRenderer& body);
};

void SquashSettleTest::ExpectSettles(ScalableObject& object, ScaleType type, float factor, sw::MeshRenderer& body) {
  // Read before SetScaleType starts the tween; later the local scale is on its way and could not
  // give the target.
  const glm::vec3 target = object.GetTransform().GetLocalScale() * factor;
  const glm::vec3 colliderSize = object.GetComponent<sw::BoxCollider>()->GetSize();
  SquashSettle& settle = *object.GetComponent<SquashSettle>();
  object.SetScaleType(type);
  bool seen = false;
  // 90 frames leave 1.5 s for the tween and the wobble. Frames in which nothing plays are skipped,
  // so seen must prove that the checks ran at least once.
  for (int frame = 0; frame < 90; ++frame) {
    world->Step();
    if (!settle.IsPlaying()) continue;
    seen = true;
    EXPECT_EQ(object.GetTransform().GetLocalScale(), target) << "frame " << frame;
    ASSERT_NE(settle.GetStandIn(), nullptr);
    EXPECT_TRUE(settle.GetStandIn()->IsVisible());
    EXPECT_FALSE(body.IsEnabled()) << "the stand-in is drawn in its place";
  }
  EXPECT_TRUE(seen) << "a settle played";
  EXPECT_FALSE(settle.IsPlaying());
  EXPECT_EQ(object.GetTransform().GetLocalScale(), target);
  EXPECT_EQ(object.GetComponent<sw::BoxCollider>()->GetSize(), colliderSize);
  EXPECT_TRUE(body.IsEnabled()) << "handed back";
}

TEST_F(SquashSettleTest, APlankSettlesInPictureOnlyAndKeepsItsTargetScale) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  ExpectSettles(*plank, ScaleType::UP, 2.2f, *plank->GetComponent<sw::MeshRenderer>());
}

TEST_F(SquashSettleTest, ABoxSettlesItsMeshChild) {
  GameController& game = *GameController::Instance();
  game.SetLevel(2);  // a box on a plank first
  game.LoadLevel();
  world->Step(50);
  WoodBox* box = nullptr;
  // The scene can hold several boxes: this takes one whose controller has not ended, the last
  // found if there are more.
  for (WoodBox* b : (*world)->GetScene().FindObjectsOfType<WoodBox>()) {
    if (b->GetActionController() != nullptr && !b->GetActionController()->IsEnded()) box = b;
  }
  ASSERT_NE(box, nullptr);
  // The box is drawn by its first child, so that renderer is the one that must be hidden and
  // handed back.
  sw::MeshRenderer& mesh = *box->GetTransform().GetChild(0).GetGameObject().GetComponent<sw::MeshRenderer>();
  ExpectSettles(*box, ScaleType::DOWN, 0.5f, mesh);
}

TEST_F(SquashSettleTest, ABreakDuringTheSettleLeavesTheStandInOutOfThePieces) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  SquashSettle& settle = *plank->GetComponent<SquashSettle>();
  plank->SetScaleType(ScaleType::UP);
  for (int frame = 0; frame < 60 && !settle.IsPlaying(); ++frame) world->Step();
  ASSERT_TRUE(settle.IsPlaying());
  sw::MeshRenderer* standIn = settle.GetStandIn();
  ASSERT_NE(standIn, nullptr);
  // The cast to a reference throws if the aimed object is not a Wood.
  dynamic_cast<Wood&>(*plank).Break();
  world->Step();
  EXPECT_FALSE(settle.IsPlaying());
  EXPECT_FALSE(standIn->IsVisible());
  EXPECT_EQ(standIn->GetTransform().GetParent(), &plank->GetTransform()) << "not taken as a fragment";
}

}  // namespace
