#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/GameTypes.h"
#include "game/scaling/UpdateJointRagdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {

// A leg under a root that carries the joint keeper: a held thigh and, 1 m below it, a shin hanging from the knee.
struct Leg {
  sw::Transform* root = nullptr;
  sw::RigidBody* shin = nullptr;
  sw::CharacterJoint* knee = nullptr;
  UpdateJointRagdoll* keeper = nullptr;
};

Leg AddLeg(sw::Scene& scene, bool authored) {
  Leg leg;
  sw::GameObject& root = scene.CreateGameObject("enemy");
  root.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  leg.root = &root.GetTransform();
  sw::GameObject& thigh = scene.CreateGameObject("thigh", leg.root);
  thigh.AddComponent<sw::BoxCollider>().SetSize({0.2f, 1.0f, 0.2f});
  sw::RigidBody& thighBody = thigh.AddComponent<sw::RigidBody>();
  thighBody.SetIsKinematic(true);
  sw::GameObject& shin = scene.CreateGameObject("shin", leg.root);
  shin.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  shin.AddComponent<sw::BoxCollider>().SetSize({0.2f, 1.0f, 0.2f});
  leg.shin = &shin.AddComponent<sw::RigidBody>();
  leg.knee = &shin.AddComponent<sw::CharacterJoint>();
  leg.knee->SetConnectedBody(&thighBody);
  leg.knee->SetAnchor({0.0f, 0.5f, 0.0f});
  if (authored) {
    leg.knee->SetAutoConfigureConnectedAnchor(false);
    leg.knee->SetConnectedAnchor({0.0f, -0.5f, 0.0f});
  }
  leg.keeper = &root.AddComponent<UpdateJointRagdoll>();
  return leg;
}

float Gap(const sw::CharacterJoint& joint) {
  const glm::vec3 own = joint.GetTransform().TransformPoint(joint.GetAnchor());
  const glm::vec3 held = joint.GetConnectedBody()->GetTransform().TransformPoint(joint.GetConnectedAnchor());
  return glm::length(own - held);
}

// The keeper captures the anchors before its first frame and switches automatic configuration off: an anchor the
// joint would only have worked out at the next physics phase is worked out then, not left at zero.
TEST(UpdateJointRagdollTest, AuthoredAndAutomaticAnchorsAreCapturedAndKeptThroughAScaleTween) {
  RegisterGameTypes();
  for (const bool authored : {true, false}) {
    SCOPED_TRACE(authored ? "connected anchor written" : "connected anchor configured automatically");
    sw::test::TestWorld world;
    const Leg leg = AddLeg(world.GetScene(), authored);
    const glm::vec3 hanging = leg.shin->GetTransform().GetPosition();
    world.Step();
    EXPECT_FALSE(leg.knee->GetAutoConfigureConnectedAnchor());
    EXPECT_LT(glm::distance(leg.knee->GetConnectedAnchor(), glm::vec3(0.0f, -0.5f, 0.0f)), 1e-5f);
    world.Step(60);
    EXPECT_LT(glm::distance(leg.shin->GetTransform().GetPosition(), hanging), 1e-3f) << "it hangs where it was";

    // Scaled as the laser scales an enemy: the keeper rewrites the captured anchors every frame of the tween.
    leg.keeper->isScaling = true;
    sw::Tweens::ScaleTo(*leg.root, glm::vec3(2.0f), 0.5f);
    float worst = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
      world.Step();
      worst = std::max(worst, Gap(*leg.knee));
    }
    leg.keeper->isScaling = false;
    world.Step(60);
    EXPECT_LT(worst, 0.05f) << "the knee holds through the tween";
    EXPECT_LT(glm::distance(leg.knee->GetConnectedAnchor(), glm::vec3(0.0f, -0.5f, 0.0f)), 1e-5f);
    EXPECT_NEAR(leg.shin->GetTransform().GetPosition().y, 3.0f - 2.0f, 0.02f) << "hanging 2 m below, scaled";
    EXPECT_TRUE(world.GetLog().Empty());
  }
}

}  // namespace
