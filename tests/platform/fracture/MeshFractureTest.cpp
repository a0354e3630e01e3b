/*
 * Breaks planks in a small test world and follows what becomes of them. Demolish either turns the
 * plank's shown child pieces into fragments or, when none is shown, fills its bounds with
 * generated blocks. Both kinds end up as children of one FractureManager object, which is made on
 * the first demolition and counts them until their lifetime runs out. The tests therefore set up
 * the plank, choose which renderers are enabled, call Demolish, and then inspect the manager's
 * children at once and after some steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/fracture/FractureManager.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Shows its pre-cut pieces (when `showPieces`) and breaks when it enters a trigger volume, as a falling wooden box
// does.
class BreakOnTrigger : public Behaviour {
  SW_TYPE(BreakOnTrigger, Behaviour)
  void OnTriggerBegin(Collider&) override { Break(GetGameObject(), showPieces); }

 public:
  // The game's break: the whole mesh out, the pieces in, then the demolition.
  static void Break(GameObject& object, bool showPieces) {
    object.GetComponent<MeshRenderer>()->SetEnabled(false);
    if (showPieces) {
      // Has to come before Demolish, which picks the fragments by whether their renderers are
      // enabled and moves those it picks out from under this object.
      for (GameObject* piece : object.GetChildren()) piece->GetComponent<MeshRenderer>()->SetEnabled(true);
    }
    object.GetComponent<MeshFracture>()->Demolish();
    object.GetComponent<BoxCollider>()->SetEnabled(false);
  }

  bool showPieces = false;
};
SW_DEFINE_TYPE(BreakOnTrigger, "Test.BreakOnTrigger")

GameObject& AddPiece(GameObject& plank, const char* name, float x, float length) {
  // The piece is a child of the plank, so its position and length are fractions of the plank's
  // size. On a plank 2 m long, x = -0.375 lies 0.75 m from the centre and a length of 0.25 is 0.5
  // m.
  GameObject& piece = plank.GetScene()->CreateGameObject(name, &plank.GetTransform());
  piece.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  piece.GetTransform().SetLocalScale({length, 1.0f, 1.0f});
  piece.AddComponent<MeshRenderer>().SetEnabled(false);
  return piece;
}

// A plank 2 × 0.2 × 1 m drawn by a cube, with a box collider, cut across its length into a quarter and three
// quarters: pieces that stay hidden while it is whole.
MeshFracture& AddPlank(Scene& scene, const char* name, glm::vec3 position) {
  GameObject& plank = scene.CreateGameObject(name);
  plank.GetTransform().SetPosition(position);
  plank.GetTransform().SetLocalScale({2.0f, 0.2f, 1.0f});
  plank.AddComponent<MeshRenderer>();
  plank.AddComponent<BoxCollider>();
  // In the plank's own units the short piece spans -0.5 to -0.25 and the long one -0.25 to 0.5.
  // They meet without a gap or an overlap, so their volumes are exactly one and three quarters of
  // the whole.
  AddPiece(plank, "short piece", -0.375f, 0.25f);
  AddPiece(plank, "long piece", 0.125f, 0.75f);
  return plank.AddComponent<MeshFracture>();
}

class MeshFractureTest : public ::testing::Test {
 protected:
  // Declared before the scene reference, which is bound from it: members are initialised in the
  // order they are declared.
  TestWorld world;
  Scene& scene = world.GetScene();
};

TEST_F(MeshFractureTest, DemolishMakesFallingFragmentsThatFillTheBoundsUnderOneManager) {
  MeshFracture& fracture = AddPlank(scene, "plank", {0, 5, 0});
  // None of the plank's pieces is shown in this test, so the count set here decides how many
  // fragments there are.
  fracture.SetPieces(6);
  GameObject& plank = fracture.GetGameObject();
  // Shown, but on an inactive object: not a piece.
  GameObject& chip = scene.CreateGameObject("chip", &plank.GetTransform());
  chip.AddComponent<MeshRenderer>();
  chip.SetActive(false);
  world.Step();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>(), nullptr) << "made on the first demolition only";

  fracture.Demolish();
  EXPECT_FALSE(plank.GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(chip.GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(plank.GetComponent<BoxCollider>()->IsEnabled());
  // The two pre-cut pieces and the chip. A piece taken as a fragment would have left this list and
  // gained a RigidBody.
  ASSERT_EQ(plank.GetTransform().GetChildCount(), 3) << "hidden pieces stay where they are";
  for (GameObject* piece : plank.GetChildren()) {
    EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->IsEnabled());
    EXPECT_EQ(piece->GetComponent<RigidBody>(), nullptr);
  }

  FractureManager* manager = scene.FindObjectOfType<FractureManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetGameObject().GetName(), "FractureManager");
  ASSERT_EQ(manager->GetFragmentCount(), 6);

  // The loop gathers the total volume, the total mass and a centre weighted by volume. Together
  // they show that the fragments fill the plank's box without shifting its balance.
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
  // The plank has no RigidBody, and its fragments then share a total of 1 kg.
  EXPECT_NEAR(mass, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(centre / volume - glm::vec3(0, 5, 0)), 0.0f, 1e-5f) << "the pieces balance on the centre";

  // 30 steps are half a second. At 9.81 m/s² a fall from rest covers about 1.2 m in that time,
  // which takes a fragment from y = 5 to below 4.
  world.Step(30);
  for (Transform* fragment : manager->GetTransform().GetChildren()) EXPECT_LT(fragment->GetPosition().y, 4.0f);
}

TEST_F(MeshFractureTest, ShownPiecesBecomeTheFragmentsWhereTheyAreAndFlyApart) {
  MeshFracture& fracture = AddPlank(scene, "plank", {0, 5, 0});
  fracture.SetForce(2.0f);
  fracture.SetPieceLifetime(1.0f);
  GameObject& plank = fracture.GetGameObject();
  // A turn about a slanted axis makes a mix-up of local and world poses visible, which an upright
  // plank could hide.
  plank.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f))));
  RigidBody& body = plank.AddComponent<RigidBody>();
  // The shown pieces divide this mass by volume: a quarter of 4 kg is 1 kg and three quarters are
  // 3 kg. The hidden splinter takes no share.
  body.SetMass(4.0f);
  body.SetVelocity({0, 0, 2});
  GameObject& shortPiece = *plank.GetChildren()[0];
  GameObject& longPiece = *plank.GetChildren()[1];
  // Added after the two references above are taken, and left hidden to show that Demolish passes
  // over it.
  GameObject& splinter = AddPiece(plank, "splinter", 0.0f, 0.1f);
  // Its own collider, off while the plank is whole.
  BoxCollider& ownCollider = shortPiece.AddComponent<BoxCollider>();
  // Demolish has to switch this collider on and use it, not add a second one beside it. The long
  // piece has none and must be given one.
  ownCollider.SetEnabled(false);
  world.Step();

  struct Shown {
    GameObject* piece;
    float mass;  // kg: its share by volume
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{0.0f};
  };
  Shown shown[] = {{&shortPiece, 1.0f}, {&longPiece, 3.0f}};
  // World poses are recorded while the pieces still hang under the plank, because Demolish changes
  // their parent and must keep them where they are.
  for (Shown& s : shown) {
    const Transform& t = s.piece->GetTransform();
    s.position = t.GetPosition();
    s.rotation = t.GetRotation();
    s.scale = t.GetLossyScale();
    s.piece->GetComponent<MeshRenderer>()->SetEnabled(true);
  }
  const glm::vec3 centre = plank.GetTransform().GetPosition();
  // Read after the step, since gravity has already changed the velocity that was set above.
  const glm::vec3 velocity = body.GetVelocity();
  fracture.Demolish();

  EXPECT_FALSE(plank.GetComponent<MeshRenderer>()->IsEnabled()) << "the whole mesh";
  EXPECT_FALSE(splinter.GetComponent<MeshRenderer>()->IsEnabled());
  EXPECT_EQ(splinter.GetParent(), &plank) << "a hidden piece is left out";
  FractureManager& manager = *scene.FindObjectOfType<FractureManager>();
  ASSERT_EQ(manager.GetFragmentCount(), 2);
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.piece->GetName());
    const Transform& t = s.piece->GetTransform();
    EXPECT_EQ(t.GetParent(), &manager.GetTransform());
    EXPECT_LT(glm::length(t.GetPosition() - s.position), 1e-5f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored. A result near 1 means the orientations match.
    EXPECT_GT(std::abs(glm::dot(t.GetRotation(), s.rotation)), 1.0f - 1e-6f);
    EXPECT_LT(glm::length(t.GetLossyScale() - s.scale), 1e-5f);
    EXPECT_TRUE(s.piece->GetComponent<MeshRenderer>()->IsEnabled());
    ASSERT_EQ(s.piece->GetComponents<Collider>().size(), 1u);
    EXPECT_TRUE(s.piece->GetComponent<Collider>()->IsEnabled());
    const RigidBody& fragment = *s.piece->GetComponent<RigidBody>();
    EXPECT_NEAR(fragment.GetMass(), s.mass, 1e-4f);
    const glm::vec3 push = fragment.GetVelocity() - velocity;
    // The push is the force divided by the mass of the whole body, not of the piece: 2 / 4 = 0.5
    // m/s for the light piece and the heavy one alike.
    EXPECT_NEAR(glm::length(push), 2.0f / 4.0f, 1e-4f);
    EXPECT_GT(glm::dot(push, s.position - centre), 0.0f) << "away from the centre";
  }
  EXPECT_EQ(shortPiece.GetComponent<Collider>(), &ownCollider);

  const float apart = glm::distance(shortPiece.GetTransform().GetPosition(), longPiece.GetTransform().GetPosition());
  world.Step(30);
  for (const Shown& s : shown) EXPECT_LT(s.piece->GetTransform().GetPosition().y, 4.0f);
  // The two centres lie on opposite sides of the plank's centre, so the pushes separate them at
  // about 1 m/s. Half a second gives roughly 0.5 m, well over the 0.1 m asked for.
  EXPECT_GT(glm::distance(shortPiece.GetTransform().GetPosition(), longPiece.GetTransform().GetPosition()),
            apart + 0.1f);
  // The fragments must survive this, because their parent is now the manager.
  scene.Destroy(plank);
  world.Step();
  EXPECT_EQ(manager.GetFragmentCount(), 2) << "no longer the plank's";
  // With the 31 steps already taken this makes about 1.12 s since the break, past the lifetime of
  // 1 s. The check just before it falls at about 0.52 s.
  world->RunFor(0.6);
  EXPECT_EQ(manager.GetFragmentCount(), 0) << "gone after their lifetime";
}

TEST_F(MeshFractureTest, SecondDemolitionReusesTheManagerAndDestroyingItRemovesEveryFragment) {
  MeshFracture& first = AddPlank(scene, "first", {0, 5, 0});
  MeshFracture& second = AddPlank(scene, "second", {4, 5, 0});
  second.SetPieces(3);
  first.Demolish();
  first.Demolish();  // already broken: nothing more
  second.Demolish();
  ASSERT_EQ(scene.CountObjectsOfType<FractureManager>(), 1);
  FractureManager& manager = *scene.FindObjectOfType<FractureManager>();
  // The first plank keeps the default of 8 pieces. Its repeated Demolish adds nothing, or the sum
  // would be larger.
  EXPECT_EQ(manager.GetFragmentCount(), 8 + 3);
  world.Step();

  // Taken while the fragment exists. The Ref compares equal to null once its object is destroyed,
  // where a plain reference would dangle.
  Ref<GameObject> fragment = manager.GetTransform().GetChild(0).GetGameObject();
  scene.Destroy(manager.GetGameObject());
  // The results of Destroy are checked after a step has passed, here and in the test above.
  world.Step();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>(), nullptr);
  EXPECT_TRUE(fragment == nullptr);
  EXPECT_EQ(scene.CountObjectsOfType<RigidBody>(), 0);

  // The next demolition, a stage later, makes a fresh manager.
  AddPlank(scene, "third", {0, 5, 0}).Demolish();
  EXPECT_EQ(scene.FindObjectOfType<FractureManager>()->GetFragmentCount(), 8);
}

TEST_F(MeshFractureTest, FragmentsExpireAfterTheirLifetimeAndInheritTheBodysMotion) {
  MeshFracture& fracture = AddPlank(scene, "box", {0, 5, 0});
  RigidBody& body = fracture.GetGameObject().AddComponent<RigidBody>();
  body.SetMass(4.0f);
  body.SetUseGravity(false);
  body.SetVelocity({3, 0, 0});
  // With no push, the velocity carried over from the body is the one thing that sets the
  // fragments' speed along x.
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
  // The body's 4 kg are shared out in full, in place of the 1 kg used for a plank without a body.
  EXPECT_NEAR(mass, 4.0f, 1e-4f);

  // The two runs bracket the lifetime of 0.5 s: at 0.45 s the fragments are still there, at 0.55 s
  // they are gone.
  world->RunFor(0.45);
  EXPECT_EQ(manager.GetFragmentCount(), 8);
  world->RunFor(0.1);
  EXPECT_EQ(manager.GetFragmentCount(), 0);
}

TEST_F(MeshFractureTest, DemolishedFromAContactCallbackTheFragmentsJoinThePhysics) {
  // Each way of breaking gets a world of its own, so fragments and managers from the first pass
  // cannot count in the second.
  for (const bool showPieces : {false, true}) {
    SCOPED_TRACE(showPieces ? "pre-cut pieces" : "cubes");
    TestWorld w;
    Scene& s = w.GetScene();
    GameObject& zone = s.CreateGameObject("zone");
    zone.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    MeshFracture& fracture = AddPlank(s, "box", {0, 2, 0});
    fracture.GetGameObject().AddComponent<RigidBody>();
    fracture.GetGameObject().AddComponent<BreakOnTrigger>().showPieces = showPieces;

    // Stops at the first step in which the trigger callback has broken the box, and gives up after
    // 120 steps, or two seconds. The break therefore happens inside the physics callback, where
    // bodies and colliders are being added and removed.
    for (int i = 0; i < 120 && !fracture.IsDemolished(); ++i) w.Step();
    ASSERT_TRUE(fracture.IsDemolished());
    const FractureManager& manager = *s.FindObjectOfType<FractureManager>();
    EXPECT_EQ(manager.GetFragmentCount(), showPieces ? 2 : 8);
    w.Step(30);
    for (Transform* fragment : manager.GetTransform().GetChildren()) {
      EXPECT_LT(fragment->GetPosition().y, 0.0f) << "falls through the trigger";
    }
    // Breaking inside the callback must not leave messages in the log either.
    EXPECT_TRUE(w.GetLog().Empty());
  }
}

TEST_F(MeshFractureTest, BadValuesAreRefused) {
  MeshFracture& fracture = AddPlank(scene, "plank", {0, 0, 0});
  EXPECT_THROW(fracture.SetPieces(0), std::invalid_argument);
  EXPECT_THROW(fracture.SetPieces(MeshFracture::kMaxPieces + 1), std::invalid_argument);
  EXPECT_THROW(fracture.SetPieceLifetime(-1.0f), std::invalid_argument);
  // A refused value leaves the earlier one in place, here the default.
  EXPECT_EQ(fracture.GetPieces(), 8);
  try {
    // The same limit applies to loaded data. There the failure arrives as a LoadError whose path
    // leads to the offending field.
    Template::FromJson(Json::parse(R"({"root": {"components": {"MeshFracture": {"pieces": 0}}}})"), "wood.json",
                       Resources::Bound());
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetPath(), "$.root.components.MeshFracture.pieces");
  }
}

}  // namespace
}  // namespace sw::test
