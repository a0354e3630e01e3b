/*
 * Reads physics components from JSON templates and checks that the values reach the live
 * components, shape ray casts, survive cloning and are refused with their path when out of range.
 * Parse() turns text into a Template, and the scene clones that into objects; bad values are
 * caught while parsing, before the scene is touched. No frame is stepped, so the ray casts see the
 * colliders just as they were cloned.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class PhysicsDataTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();

  // A bad value makes this throw LoadError, which the table of bad cases relies on.
  std::shared_ptr<const Template> Parse(const std::string& text) { return ParseTemplate(text, "limb.json"); }
};

// The arm's joint names its body by the torso's id, written as #torso, so loading has to turn that
// text into a reference to the cloned body. A swing2Limit of 0 is the lowest value the range
// allows.
constexpr const char* kLimb = R"({ "root": { "id": "torso", "name": "Torso", "position": [0, 0, 10],
  "components": {
    "RigidBody": { "mass": 3, "useGravity": false, "drag": 0.5, "angularDrag": 0.2 },
    "BoxCollider": { "size": [2, 1, 1], "center": [0, 1, 0] } },
  "children": [ { "name": "Arm", "position": [1.5, 1, 0], "components": {
    "RigidBody": { "isKinematic": true },
    "CapsuleCollider": { "radius": 0.2, "height": 1, "direction": 0 },
    "SphereCollider": { "radius": 0.1, "center": [0.5, 0, 0], "isTrigger": true, "enabled": false },
    "CharacterJoint": { "connectedBody": "#torso", "anchor": [-0.5, 0, 0], "autoConfigureConnectedAnchor": false,
                        "connectedAnchor": [1, 1, 0], "axis": [1, 0, 0], "swingAxis": [0, 0, 1],
                        "lowTwistLimit": -30, "highTwistLimit": 10, "swing1Limit": 20, "swing2Limit": 0 } } } ] } })";

TEST_F(PhysicsDataTest, ComponentsAreReadByNameAndSimulatedAsRead) {
  GameObject& torso = scene.Clone(*Parse(kLimb));
  GameObject& arm = torso.GetTransform().GetChild(0).GetGameObject();
  const RigidBody& body = *torso.GetComponent<RigidBody>();
  EXPECT_EQ(body.GetMass(), 3.0f);
  EXPECT_FALSE(body.GetUseGravity());
  EXPECT_EQ(body.GetDrag(), 0.5f);
  EXPECT_EQ(body.GetAngularDrag(), 0.2f);
  EXPECT_TRUE(arm.GetComponent<RigidBody>()->IsKinematic());
  const CapsuleCollider& capsule = *arm.GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.GetDirection(), 0);
  EXPECT_EQ(capsule.GetHeight(), 1.0f);
  EXPECT_FALSE(arm.GetComponent<SphereCollider>()->IsEnabled());
  EXPECT_TRUE(arm.GetComponent<SphereCollider>()->IsTrigger());
  const CharacterJoint& joint = *arm.GetComponent<CharacterJoint>();
  EXPECT_EQ(joint.GetConnectedBody(), &body);
  EXPECT_EQ(joint.GetConnectedAnchor(), glm::vec3(1, 1, 0));
  EXPECT_EQ(joint.GetLowTwistLimit(), -30.0f);
  EXPECT_EQ(joint.GetSwing2Limit(), 0.0f);

  RaycastHit hit;
  // The box's front face is at 10 - 0.5 = 9.5. Without the centre offset the box would end at y
  // 0.5, and this ray at y 1 would miss it.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f) << "the box, raised by its centre";
  EXPECT_EQ(hit.transform, &torso.GetTransform());
  // At x 1.5 the ray passes the torso's box, which ends at x 1, and meets the side of the capsule
  // lying along x at 10 - 0.2 = 9.8.
  ASSERT_TRUE(Physics::Raycast({1.5f, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &capsule);
  EXPECT_NEAR(hit.point.z, 9.8f, 1e-3f);

  // A clone of the live tree carries every field, and simulates the same.
  GameObject& copy = scene.Clone(torso, {0, 0, 30}, glm::quat(1, 0, 0, 0));
  GameObject& copyArm = copy.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(copy.GetComponent<RigidBody>()->GetDrag(), 0.5f);
  // The reference has to lead to the copy's own torso. If it still named the original, the copied
  // arm would be tied to the wrong body.
  EXPECT_EQ(copyArm.GetComponent<CharacterJoint>()->GetConnectedBody(), copy.GetComponent<RigidBody>());
  EXPECT_EQ(copyArm.GetComponent<CapsuleCollider>()->GetRadius(), 0.2f);
  // The ray starts at z 20, beyond the original at 10, so the hit at 30 - 0.5 = 29.5 belongs to
  // the copy.
  ASSERT_TRUE(Physics::Raycast({0, 1, 20}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 29.5f, 1e-3f);
}

// The components text is a fragment that the test wraps in a root object. The path has to match
// exactly, while expected need only occur somewhere in the error's own wording.
struct BadCase {
  const char* what;
  const char* components;
  const char* path;
  const char* expected;
};

TEST_F(PhysicsDataTest, BadValuesAreRefusedWithTheirPath) {
  // The lower bounds differ: a mass of 0 is refused, while the wording for drag, sizes and radii
  // admits 0. Twist limits in the wrong order are a fault of the pair, and the error carries the
  // path of the low one.
  const BadCase cases[] = {
      {"no mass", R"("RigidBody": {"mass": 0})", "$.root.components.RigidBody.mass", "a mass of more than 0"},
      {"negative drag", R"("RigidBody": {"drag": -1})", "$.root.components.RigidBody.drag", "0 or more"},
      {"negative size", R"("BoxCollider": {"size": [1, -1, 1]})", "$.root.components.BoxCollider.size", "0 or more"},
      {"short size", R"("BoxCollider": {"size": [1, 1]})", "$.root.components.BoxCollider.size", "3 numbers"},
      {"negative radius", R"("SphereCollider": {"radius": -0.5})", "$.root.components.SphereCollider.radius",
       "0 or more"},
      {"no such axis", R"("CapsuleCollider": {"direction": 3})", "$.root.components.CapsuleCollider.direction",
       "0 (x), 1 (y) or 2 (z)"},
      {"twist backwards", R"("CharacterJoint": {"lowTwistLimit": 40, "highTwistLimit": 10})",
       "$.root.components.CharacterJoint.lowTwistLimit", "low no more than high"},
      {"swing too wide", R"("CharacterJoint": {"swing1Limit": 200})", "$.root.components.CharacterJoint.swing1Limit",
       "0 to 180"},
      {"zero axis", R"("CharacterJoint": {"axis": [0, 0, 0]})", "$.root.components.CharacterJoint.axis",
       "a non-zero axis"},
      {"trigger flag", R"("BoxCollider": {"isTrigger": 1})", "$.root.components.BoxCollider.isTrigger",
       "true or false"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Parse(std::string(R"({"root": {"components": {)") + c.components + "}}}");
      // Reached when parsing let the value through. It marks the test as failed without leaving
      // the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), c.path);
      EXPECT_NE(e.GetExpected().find(c.expected), std::string::npos) << e.what();
    }
  }
  // The refusals came from parsing, so no object was made in the scene.
  EXPECT_EQ(scene.GetObjectCount(), 0u);
}

}  // namespace
}  // namespace sw::test
