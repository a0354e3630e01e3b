#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/geometric.hpp>

#include "fracture/FractureManager.h"
#include "fracture/MeshFracture.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "reflect/LoadError.h"
#include "reflect/TypeBuilder.h"
#include "render/MeshRenderer.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/Template.h"
#include "support/TestWorld.h"

namespace sw::test {
namespace {

// Breaks its box when it enters a trigger volume, as a falling wooden box does.
class BreakOnTrigger : public Behaviour {
  SW_TYPE(BreakOnTrigger, Behaviour)
  void OnTriggerBegin(Collider&) override { GetComponent<MeshFracture>()->Demolish(); }
};
SW_DEFINE_TYPE(BreakOnTrigger, "Test.BreakOnTrigger")

class MeshFractureTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();

  // A plank 2 × 0.2 × 1 m drawn by a cube, with a box collider, 5 m up.
  MeshFracture& AddPlank(const char* name, glm::vec3 position) {
    GameObject& plank = scene.CreateGameObject(name);
    plank.GetTransform().SetPosition(position);
    plank.GetTransform().SetLocalScale({2.0f, 0.2f, 1.0f});
    plank.AddComponent<MeshRenderer>();
    plank.AddComponent<BoxCollider>();
    GameObject& piece = scene.CreateGameObject("piece", &plank.GetTransform());
    piece.AddComponent<MeshRenderer>();
    return plank.AddComponent<MeshFracture>();
  }
};

TEST_F(MeshFractureTest, DemolishMakesFallingFragmentsThatFillTheBoundsUnderOneManager) {
  MeshFracture& fracture = AddPlank("plank", {0, 5, 0});
  fracture.SetPieces(6);
  GameObject& plank = fracture.GetGameObject();
  world.Step();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>(), nullptr) << "made on the first demolition only";

  fracture.Demolish();
  EXPECT_FALSE(plank.GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(plank.GetChildren()[0]->GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(plank.GetComponent<BoxCollider>()->IsEnabled());

  FractureManager* manager = scene.FindObjectOfType<FractureManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetGameObject().GetName(), "FractureManager");
  ASSERT_EQ(manager->GetFragmentCount(), 6);

  float volume = 0.0f;
  float mass = 0.0f;
  glm::vec3 centre(0.0f);
  for (Transform* fragment : manager->GetTransform().GetChildren()) {
    const glm::vec3 s = fragment->GetLossyScale();
    volume += s.x * s.y * s.z;
    centre += s.x * s.y * s.z * fragment->GetPosition();
    mass += fragment->GetGameObject().GetComponent<RigidBody>()->GetMass();
    EXPECT_NE(fragment->GetGameObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(fragment->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
    // Pushed away from the plank's centre.
    EXPECT_GT(glm::dot(fragment->GetGameObject().GetComponent<RigidBody>()->GetVelocity(),
                       fragment->GetPosition() - glm::vec3(0, 5, 0)),
              0.0f);
  }
  EXPECT_NEAR(volume, 2.0f * 0.2f * 1.0f, 1e-5f);
  EXPECT_NEAR(mass, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(centre / volume - glm::vec3(0, 5, 0)), 0.0f, 1e-5f) << "the pieces balance on the centre";

  world.Step(30);
  for (Transform* fragment : manager->GetTransform().GetChildren()) EXPECT_LT(fragment->GetPosition().y, 4.0f);
}

TEST_F(MeshFractureTest, SecondDemolitionReusesTheManagerAndDestroyingItRemovesEveryFragment) {
  MeshFracture& first = AddPlank("first", {0, 5, 0});
  MeshFracture& second = AddPlank("second", {4, 5, 0});
  second.SetPieces(3);
  first.Demolish();
  first.Demolish();  // already broken: nothing more
  second.Demolish();
  ASSERT_EQ(scene.CountObjectsOfType<FractureManager>(), 1);
  FractureManager& manager = *scene.FindObjectOfType<FractureManager>();
  EXPECT_EQ(manager.GetFragmentCount(), 8 + 3);
  world.Step();

  Ref<GameObject> fragment = manager.GetTransform().GetChild(0).GetGameObject();
  scene.Destroy(manager.GetGameObject());
  world.Step();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>(), nullptr);
  EXPECT_TRUE(fragment == nullptr);
  EXPECT_EQ(scene.CountObjectsOfType<RigidBody>(), 0);

  // The next demolition, a stage later, makes a fresh manager.
  AddPlank("third", {0, 5, 0}).Demolish();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>()->GetFragmentCount(), 8);
}

TEST_F(MeshFractureTest, FragmentsExpireAfterTheirLifetimeAndInheritTheBodysMotion) {
  MeshFracture& fracture = AddPlank("box", {0, 5, 0});
  RigidBody& body = fracture.GetGameObject().AddComponent<RigidBody>();
  body.SetMass(4.0f);
  body.SetUseGravity(false);
  body.SetVelocity({3, 0, 0});
  fracture.SetForce(0.0f);
  fracture.SetPieceLifetime(0.5f);
  world.Step();
  fracture.Demolish();
  FractureManager& manager = *scene.FindObjectOfType<FractureManager>();
  float mass = 0.0f;
  for (Transform* fragment : manager.GetTransform().GetChildren()) {
    const RigidBody& piece = *fragment->GetGameObject().GetComponent<RigidBody>();
    mass += piece.GetMass();
    EXPECT_FLOAT_EQ(piece.GetVelocity().x, 3.0f);
  }
  EXPECT_NEAR(mass, 4.0f, 1e-4f);

  world->RunFor(0.45);
  EXPECT_EQ(manager.GetFragmentCount(), 8);
  world->RunFor(0.1);
  EXPECT_EQ(manager.GetFragmentCount(), 0);
}

TEST_F(MeshFractureTest, DemolishedFromAContactCallbackTheFragmentsJoinThePhysics) {
  GameObject& zone = scene.CreateGameObject("zone");
  zone.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  MeshFracture& fracture = AddPlank("box", {0, 2, 0});
  fracture.GetGameObject().AddComponent<RigidBody>();
  fracture.GetGameObject().AddComponent<BreakOnTrigger>();

  for (int i = 0; i < 120 && !fracture.IsDemolished(); ++i) world.Step();
  ASSERT_TRUE(fracture.IsDemolished());
  world.Step(30);
  for (Transform* fragment : scene.FindObjectOfType<FractureManager>()->GetTransform().GetChildren()) {
    EXPECT_LT(fragment->GetPosition().y, 0.0f) << "falls through the trigger";
  }
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(MeshFractureTest, BadValuesAreRefused) {
  MeshFracture& fracture = AddPlank("plank", {0, 0, 0});
  EXPECT_THROW(fracture.SetPieces(0), std::invalid_argument);
  EXPECT_THROW(fracture.SetPieces(MeshFracture::kMaxPieces + 1), std::invalid_argument);
  EXPECT_THROW(fracture.SetPieceLifetime(-1.0f), std::invalid_argument);
  EXPECT_EQ(fracture.GetPieces(), 8);
  try {
    Template::FromJson(Json::parse(R"({"root": {"components": {"MeshFracture": {"pieces": 0}}}})"), "wood.json",
                       Resources::Bound());
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetPath(), "$.root.components.MeshFracture.pieces");
  }
}

}  // namespace
}  // namespace sw::test
