/*
 * Checks the enemy template in a small world of its own: how it is put together, how it animates,
 * and how it dies, falls, sleeps and is thrown. Spawn builds a fresh world and records the bones'
 * local poses before the first step; SpawnScaled adds settling, a scale and a trigger. The helpers
 * then measure the rig as a whole, by the widest joint gap, the lowest collider point and the
 * farthest move of a bone. The vectors of bones, poses and positions share the rig's order, so one
 * index means the same bone in each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include "game/GameTypes.h"
#include "game/flow/GameEvents.h"
#include "game/scaling/CharactorRagdoll.h"
#include "game/scaling/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Outline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;  // s
// Starting value for minimum searches: the first real reading replaces it.
constexpr float kFar = std::numeric_limits<float>::infinity();

// Points on the hull of every collider of a bone, in world space: box corners, and the six extreme points of each
// sphere and capsule cap.
std::vector<glm::vec3> HullPoints(const sw::RigidBody& bone) {
  std::vector<glm::vec3> points;
  const sw::Transform& t = bone.GetTransform();
  const glm::vec3 scale = glm::abs(t.GetLossyScale());
  // Spheres and capsule caps stay round under scaling, so one factor serves for the radius: the
  // largest absolute axis scale.
  const float across = std::max(scale.x, std::max(scale.y, scale.z));
  const auto ball = [&](glm::vec3 localCenter, float radius) {
    const glm::vec3 c = t.TransformPoint(localCenter);
    for (int axis = 0; axis < 3; ++axis) {
      glm::vec3 d(0.0f);
      // The offset is added in world space after the centre is transformed, so the point below the
      // centre is the ball's true lowest one however the bone is turned.
      d[axis] = radius * across;
      points.push_back(c + d);
      points.push_back(c - d);
    }
  };
  const sw::GameObject& go = bone.GetGameObject();
  if (const auto* box = go.GetComponent<sw::BoxCollider>()) {
    const glm::vec3 h = 0.5f * box->GetSize();
    // The three bits of i pick the sign on x, y and z: i = 5 has bits 0 and 2 set and gives the
    // corner (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
      points.push_back(
          t.TransformPoint(box->GetCenter() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
    }
  }
  if (const auto* sphere = go.GetComponent<sw::SphereCollider>()) ball(sphere->GetCenter(), sphere->GetRadius());
  if (const auto* capsule = go.GetComponent<sw::CapsuleCollider>()) {
    glm::vec3 half(0.0f);
    // The height includes both caps, so the cap centres lie half the height less one radius from
    // the middle: height 0.6 and radius 0.1 put them 0.2 away.
    half[capsule->GetDirection()] = 0.5f * capsule->GetHeight() - capsule->GetRadius();
    ball(capsule->GetCenter() + half, capsule->GetRadius());
    ball(capsule->GetCenter() - half, capsule->GetRadius());
  }
  return points;
}

float Lowest(const sw::RigidBody& bone) {
  // A bone without colliders yields infinity and so cannot win the minimum in LowestPoint.
  float lowest = kFar;
  for (const glm::vec3& p : HullPoints(bone)) lowest = std::min(lowest, p.y);
  return lowest;
}

// Degrees the transform has turned about local x from `rest`.
float PitchFrom(const sw::Transform& t, glm::quat rest) {
  // Taking the rest pose off first leaves the turn in the bone's own rest frame. Of that turn only
  // the part about x is read: x = sin 15° and w = cos 15° give 30 degrees.
  const glm::quat q = glm::inverse(rest) * t.GetLocalRotation();
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

// The shipped enemy on a wide floor, with the tuning asset the enemy reads when it starts; no camera, so it keeps
// facing +z.
class EnemyTemplateTest : public ::testing::Test {
 protected:
  // Local, not world, so that the pose can be compared wherever the body stands.
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };

  static void SetUpTestSuite() { RegisterGameTypes(); }

  // A fresh world with the enemy at the origin; call again to start over.
  // A fresh enemy, settled, then scaled and set going by the trigger (none when empty), settled again.
  void SpawnScaled(float scale, const char* trigger) {
    Spawn();
    // The scale is changed on a body that has already run for 20 frames, so the joints' anchors
    // have to follow a live change; the 20 frames after it let that and the trigger take effect.
    world->Step(20);
    root->GetTransform().SetLocalScale(glm::vec3(scale));
    if (*trigger != '\0') Anim().SetTrigger(trigger);
    world->Step(20);
  }

  void Spawn() {
    // Destroys the old world before the new one is built; a plain assignment would have both alive
    // for a moment. Bones, transforms and other references taken from the earlier scene must be
    // fetched again afterwards.
    world.reset();
    world = std::make_unique<sw::test::TestWorld>();
    // The floor box is 1 m high and centred at y = -0.5, so its top lies at y = 0, the height the
    // floor checks in the tests count from.
    const auto stage = sw::test::ParseTemplate(R"({ "root": { "children": [
      { "name": "Managers", "components": { "GameManager": { "config": "config/Config" } } },
      { "name": "Ground", "position": [0, -0.5, 0], "components": { "BoxCollider": { "size": [80, 1, 80] } } } ] } })");
    Scene().Clone(*stage);
    // The first dereference goes from the unique_ptr to the TestWorld, and the arrow is then
    // TestWorld's own.
    const auto enemyTemplate = (*world)->GetResources().LoadTemplateAsset("templates/enemy");
    // Fatal assertions compile only in functions returning void, so Spawn leaves its results in
    // members instead of returning them.
    ASSERT_NE(enemyTemplate, nullptr);
    root = &Scene().Clone(*enemyTemplate);
    enemy = root->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    rest.clear();
    // Read before any step, while the animation has not yet moved a bone. Death is later measured
    // against these poses.
    for (sw::RigidBody* bone : Bones()) {
      rest.push_back({bone->GetTransform().GetLocalPosition(), bone->GetTransform().GetLocalRotation()});
    }
  }

  sw::Scene& Scene() { return world->GetScene(); }
  sw::GameObject& Node(const std::string& id) {
    sw::GameObject* found = GameEvents::Find(Scene(), id);
    // Records the failure and falls back to the root, so that the caller gets a valid reference
    // and the test can go on to report.
    if (found == nullptr) ADD_FAILURE() << "no active object " << id;
    return found != nullptr ? *found : *root;
  }
  // The pointers belong to the current world; a list kept across another Spawn would dangle.
  std::vector<sw::RigidBody*> Bones() const {
    std::vector<sw::RigidBody*> bones;
    for (const sw::Ref<sw::RigidBody>& bone : enemy->GetRagdoll()->GetRig()) bones.push_back(bone.Get());
    return bones;
  }
  sw::Transform& Pelvis() const { return enemy->GetRagdoll()->GetPelvisTrans(); }
  sw::Animator& Anim() { return *Node("body").GetComponent<sw::Animator>(); }

  // The widest gap between a bone's anchor and the point of its parent bone it is held to.
  float JointGap() const {
    float worst = 0.0f;
    for (const sw::RigidBody* bone : Bones()) {
      const auto* joint = bone->GetGameObject().GetComponent<sw::CharacterJoint>();
      // The pelvis heads the rig and has no joint, so it has no gap to measure.
      if (joint == nullptr) continue;
      const glm::vec3 own = bone->GetTransform().TransformPoint(joint->GetAnchor());
      const glm::vec3 held = joint->GetConnectedBody()->GetTransform().TransformPoint(joint->GetConnectedAnchor());
      worst = std::max(worst, glm::length(own - held));
    }
    return worst;
  }
  float LowestPoint() const {
    float lowest = kFar;
    for (const sw::RigidBody* bone : Bones()) lowest = std::min(lowest, Lowest(*bone));
    return lowest;
  }
  std::vector<glm::vec3> BonePositions() const {
    std::vector<glm::vec3> at;
    for (const sw::RigidBody* bone : Bones()) at.push_back(bone->GetTransform().GetPosition());
    return at;
  }
  static float MaxMove(const std::vector<glm::vec3>& from, const std::vector<glm::vec3>& to) {
    float worst = 0.0f;
    // Pairs the bones by index, so both lists must come from the same rig and `to` must be at
    // least as long as `from`.
    for (size_t i = 0; i < from.size(); ++i) worst = std::max(worst, glm::length(to[i] - from[i]));
    return worst;
  }

  std::unique_ptr<sw::test::TestWorld> world;
  sw::GameObject* root = nullptr;
  Enemy* enemy = nullptr;
  std::vector<Pose> rest;  // the bones' local poses as cloned, in rig order
};

TEST_F(EnemyTemplateTest, ClonesCleanlyAsARagdollInsideItsTrigger) {
  Spawn();
  world->Step();
  // The message is built only when the check fails, that is when the log has a first line to read.
  EXPECT_TRUE(world->GetLog().Empty()) << world->GetLog().Lines().front().text;

  const auto* body = root->GetComponent<sw::RigidBody>();
  const auto* trigger = root->GetComponent<sw::BoxCollider>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(trigger->IsTrigger());
  EXPECT_FALSE(Node("enemy").GetComponent<sw::Outline>()->IsHighlighted());
  // Find is called directly because null is the wanted answer here; Node would count it as a
  // failure.
  EXPECT_FALSE(GameEvents::Find(Scene(), "deadface")) << "the dead face waits, inactive";
  EXPECT_TRUE(Node("eyes").IsActiveInHierarchy());

  const std::vector<sw::RigidBody*> bones = Bones();
  ASSERT_EQ(bones.size(), 11u);
  EXPECT_EQ(&bones[0]->GetGameObject(), &Node("pelvis")) << "the rig starts at the pelvis";
  float total = 0.0f;
  for (const sw::RigidBody* bone : bones) {
    SCOPED_TRACE(bone->GetName());
    total += bone->GetMass();
    // Strictly heavier than each other bone: an equal mass would fail too.
    if (bone != bones[0]) {
      EXPECT_LT(bone->GetMass(), bones[0]->GetMass()) << "the pelvis is the heaviest";
    }
    for (const sw::Collider* c : bone->GetGameObject().GetComponents<sw::Collider>()) EXPECT_FALSE(c->IsTrigger());
    const auto* joint = bone->GetGameObject().GetComponent<sw::CharacterJoint>();
    if (bone == bones[0]) {
      EXPECT_EQ(joint, nullptr);
      continue;
    }
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetConnectedBody(), bone->GetGameObject().GetParent()->GetComponent<sw::RigidBody>())
        << "held to its parent bone";
    EXPECT_EQ(joint->GetAnchor(), glm::vec3(0.0f)) << "the bone's origin is its joint";
  }
  EXPECT_NEAR(total, 60.0f, 5.0f);
  // Measured after just one step, so this tests the anchors written in the template rather than
  // the solver's work.
  EXPECT_LT(JointGap(), 1e-4f) << "every joint holds the bones where the template put them";

  // Standing, feet on the floor, every bone inside the trigger: the trigger is what the player and boxes meet.
  EXPECT_NEAR(LowestPoint(), 0.0f, 0.02f);
  // The box is used as world coordinates without a transform, which holds only while the root
  // stands at the origin, unturned and unscaled.
  const glm::vec3 lo = trigger->GetCenter() - 0.5f * trigger->GetSize();
  const glm::vec3 hi = trigger->GetCenter() + 0.5f * trigger->GetSize();
  for (const sw::RigidBody* bone : bones) {
    for (const glm::vec3& p : HullPoints(*bone)) {
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi)))
          << bone->GetName() << " reaches out of the trigger at (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
  }

  // The laser's ray meets the trigger before any bone.
  sw::RaycastHit hit;
  // The ray starts 5 m in front at a height of 1.3 m and runs along -z, so it should enter by the
  // trigger's front face at hi.z. That also shows that a trigger stops this raycast.
  ASSERT_TRUE(sw::Physics::Raycast({0.0f, 1.3f, 5.0f}, {0.0f, 0.0f, -1.0f}, hit));
  EXPECT_EQ(hit.collider, trigger);
  EXPECT_NEAR(hit.point.z, hi.z, 1e-3f);
}

TEST_F(EnemyTemplateTest, StandsOnItsAnimationAndRunsAndPunchesOnTriggers) {
  Spawn();
  sw::Transform& chest = Node("chest").GetTransform();
  sw::Transform& thighL = Node("upperlegl").GetTransform();
  sw::Transform& thighR = Node("upperlegr").GetTransform();
  sw::Transform& armR = Node("upperarmr").GetTransform();
  const glm::quat chestRest = chest.GetLocalRotation(), thighRest = thighL.GetLocalRotation();
  const glm::quat armRest = armR.GetLocalRotation();
  // Taken before the first step, so the moves below are measured from the template's pose.
  const std::vector<glm::vec3> standing = BonePositions();

  world->Step(90);
  EXPECT_EQ(Anim().GetCurrentState(), "Idle");
  EXPECT_GT(std::abs(PitchFrom(chest, chestRest)), 0.5f) << "the chest sways";
  EXPECT_LT(MaxMove(standing, BonePositions()), 0.05f) << "held by the animation, nothing falls";
  // Exact equality: neither idling nor, further down, running may shift the pelvis at all.
  EXPECT_EQ(Pelvis().GetPosition(), standing[0]);

  // Run: the legs swing in opposite phase, 35 degrees each way at 2.5 Hz, the chest leaning forward throughout.
  Anim().SetTrigger(sw::Animator::StringToHash("Run"));
  // The lean starts at 90 so that the first reading replaces it. It keeps the smallest value,
  // which makes the check below hold for every frame of the stride.
  float leftAhead = 0.0f, rightAhead = 0.0f, leastLean = 90.0f;
  // At 2.5 Hz a stride lasts 0.4 s, which is 24 frames of 1/60 s.
  for (int frame = 0; frame < 24; ++frame) {  // one stride
    world->Step();
    ASSERT_EQ(Anim().GetCurrentState(), "Run");
    const float left = PitchFrom(thighL, thighRest), right = PitchFrom(thighR, thighRest);
    // Mirrored angles alone would also pass with both legs still, so the checks after the loop ask
    // each thigh to swing past 30 degrees.
    EXPECT_NEAR(left, -right, 1.0f) << "at frame " << frame;
    leftAhead = std::min(leftAhead, left);  // a thigh turned by a negative pitch swings forward
    rightAhead = std::min(rightAhead, right);
    leastLean = std::min(leastLean, PitchFrom(chest, chestRest));
  }
  EXPECT_LT(leftAhead, -30.0f);
  EXPECT_LT(rightAhead, -30.0f);
  EXPECT_GT(leastLean, 10.0f);
  world->Step(60);
  EXPECT_EQ(Pelvis().GetPosition(), standing[0]) << "running in place on its animation, the body stays up";

  Anim().SetTrigger(sw::Animator::StringToHash("Attack"));
  // Forward is negative, as for the thighs, so the minimum is the farthest reach of the punch.
  float punch = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    world->Step();
    punch = std::min(punch, PitchFrom(armR, armRest));
  }
  EXPECT_EQ(Anim().GetCurrentState(), "Attack");
  EXPECT_LT(punch, -80.0f) << "the right arm punches out level";
  EXPECT_LT(MaxMove(standing, BonePositions()), 0.6f);
}

TEST_F(EnemyTemplateTest, DeathPutsTheBodyBackInItsRestPoseWhateverTheFrame) {
  // The frame counts stop the animation at different points: with a stride of 24 frames, 31 is 7
  // frames into the second one.
  const struct {
    const char* trigger;  // empty: idle
    int frames;
  } cases[] = {{"", 40}, {"Run", 7}, {"Run", 31}, {"Attack", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " " + std::to_string(c.frames));
    Spawn();
    if (*c.trigger != '\0') Anim().SetTrigger(c.trigger);
    world->Step(c.frames);
    float turned = 0.0f;
    const std::vector<sw::RigidBody*> bones = Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
      const glm::quat q = glm::inverse(rest[i].rotation) * bones[i]->GetTransform().GetLocalRotation();
      turned = std::max(turned, glm::degrees(glm::angle(q)));
    }
    // Guards the test itself: if no bone had left its rest pose, the comparison after death would
    // pass without proving anything.
    ASSERT_GT(turned, 1.0f) << "caught mid-animation";

    // The poses are compared before the next step, so Die itself has to restore them within the
    // call.
    enemy->Die();
    EXPECT_TRUE(Node("deadface").IsActiveInHierarchy());
    for (size_t i = 0; i < bones.size(); ++i) {
      SCOPED_TRACE(bones[i]->GetName());
      const sw::Transform& t = bones[i]->GetTransform();
      EXPECT_LT(glm::length(t.GetLocalPosition() - rest[i].position), 1e-5f);
      EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rest[i].rotation) * t.GetLocalRotation())), 0.01f);
    }
    const std::vector<glm::vec3> atDeath = BonePositions();
    world->Step();
    // At 9.81 m/s² a free body drops only about 3 mm in its first frame, so 0.01 m leaves little
    // room for speed carried over from the swing.
    EXPECT_LT(MaxMove(atDeath, BonePositions()), 0.01f) << "it starts from rest, not with the animation's swing";
    EXPECT_LT(JointGap(), 0.005f);
  }
}

// Dead, the ragdoll falls where it stood and settles lying on the floor, its joints holding; also grown and
// shrunk (the scale reaching the joints' anchors), and struck down mid-stride.
TEST_F(EnemyTemplateTest, DeadItFallsAndRestsLyingOnTheFloorInOnePiece) {
  const struct {
    float scale;
    const char* trigger;
    float restBy;  // s after death
  } cases[] = {{1.0f, "", 3.5f}, {1.0f, "Run", 3.5f}, {2.0f, "", 4.5f}, {0.5f, "", 3.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " " + c.trigger);
    SpawnScaled(c.scale, c.trigger);
    // Joint tolerances grow with a large body but do not shrink with a small one: the widest gap
    // allowed is 0.1 m at scale 2 and stays 0.05 m at scale 0.5. Heights use c.scale itself.
    const float size = std::max(1.0f, c.scale);
    ASSERT_LT(JointGap(), 1e-3f * size) << "the scaled standing body keeps its joints";
    // Only the idle body is sure to have its feet down; a runner may be caught with both in the
    // air.
    if (*c.trigger == '\0') {
      ASSERT_NEAR(LowestPoint(), 0.0f, 0.01f * c.scale) << "scaled about its feet";
    }

    enemy->Die();
    float widestGap = 0.0f, deepest = kFar;
    // 3.5 s is about 210 frames. The loop runs 60 more, and only those count as rest.
    const int restFrame = static_cast<int>(c.restBy / kStep);
    std::vector<glm::vec3> atRest;
    // A second set of extremes for the time at rest, with tighter limits than the whole fall gets:
    // at scale 2 a bone may dip 0.2 m on impact but only 0.04 m once lying.
    float restMove = 0.0f, restGap = 0.0f, restDeepest = kFar;
    for (int frame = 1; frame <= restFrame + 60; ++frame) {
      world->Step();
      widestGap = std::max(widestGap, JointGap());
      deepest = std::min(deepest, LowestPoint());
      // The reference for restMove; later frames are compared with this one pose, so a slow creep
      // adds up and shows.
      if (frame == restFrame) atRest = BonePositions();
      if (frame > restFrame) {
        restMove = std::max(restMove, MaxMove(atRest, BonePositions()));
        restGap = std::max(restGap, JointGap());
        restDeepest = std::min(restDeepest, LowestPoint());
      }
    }
    EXPECT_FALSE(Node("body").GetComponent<sw::Animator>()->IsEnabled());
    EXPECT_LT(widestGap, 0.05f * size) << "the bones stay at their joints through the fall";
    EXPECT_GT(deepest, -0.1f * c.scale) << "no bone sinks into the floor beyond a moment's dent";
    EXPECT_LT(restMove, 0.02f * size) << "at rest " << c.restBy << " s after death";
    EXPECT_LT(restGap, 0.01f * size);
    EXPECT_GT(restDeepest, -0.02f * size);
    for (const glm::vec3& p : atRest) EXPECT_LT(p.y, 0.8f * c.scale) << "lying, not standing or sitting";
    EXPECT_LT(Pelvis().GetPosition().y, 0.3f * c.scale);
    EXPECT_LT(Node("head").GetTransform().GetPosition().y, 0.35f * c.scale);
  }
}

// A body lying still goes to sleep, so that a stage strewn with the dead costs nothing and nothing on them twitches.
TEST_F(EnemyTemplateTest, DeadItFallsAsleepOnTheFloorWithinSeconds) {
  const struct {
    float scale;
    const char* trigger;
    glm::vec3 push;  // a unit direction, or none
  } cases[] = {{1.0f, "", {0, 0, 0}}, {1.0f, "Run", {0, 0, 1}}, {2.0f, "Attack", {0, 0, 0}}, {0.5f, "Run", {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " " + c.trigger);
    SpawnScaled(c.scale, c.trigger);
    enemy->Die();
    // A zero vector means no push. Otherwise the force follows in the same frame as the death.
    if (glm::length(c.push) > 0.0f) enemy->AddForce(c.push);
    const std::vector<sw::RigidBody*> bones = Bones();
    const auto asleep = [&] {
      return std::all_of(bones.begin(), bones.end(), [](const sw::RigidBody* bone) { return bone->IsSleeping(); });
    };
    int frames = 0;
    // The cap of 600 frames ends the loop for a body that stays awake; its 10 s then fail the 6 s
    // limit.
    while (!asleep() && frames < 600) {
      world->Step();
      ++frames;
    }
    EXPECT_LT(frames * kStep, 6.0f) << "asleep within seconds of death";
    const std::vector<glm::vec3> lying = BonePositions();
    world->Step(60);
    EXPECT_TRUE(asleep());
    // Compared exactly over a second: a sleeping body is not moved at all, not even by rounding.
    EXPECT_EQ(BonePositions(), lying);
    EXPECT_LT(Pelvis().GetPosition().y, 0.3f * c.scale) << "lying on the floor";
  }
}

// The push the game gives a body struck by a box or a blast: it comes in the same frame as the death.
TEST_F(EnemyTemplateTest, AForceRightAfterDeathFlingsThePelvisAndTheLimbsFollow) {
  // Both are of unit length, since the dot products with `dir` below read as momentum and speed
  // along the push only then.
  const glm::vec3 directions[] = {{0.0f, 0.0f, 1.0f}, glm::normalize(glm::vec3(-1.0f, 0.4f, -0.5f))};
  for (const glm::vec3& dir : directions) {
    SCOPED_TRACE(std::to_string(dir.x) + " " + std::to_string(dir.y) + " " + std::to_string(dir.z));
    Spawn();
    world->Step(30);
    const glm::vec3 start = Pelvis().GetPosition();
    enemy->Die();
    enemy->AddForce(dir);
    world->Step();
    // Forces between jointed bones cancel in the sum, so it shows how much of the push landed
    // however it has spread through the body.
    float momentum = 0.0f;  // N s
    for (const sw::RigidBody* bone : Bones()) momentum += bone->GetMass() * glm::dot(bone->GetVelocity(), dir);
    EXPECT_GT(momentum, 280.0f) << "the whole push of 300 to 400 N s lands, on the pelvis and through it";
    // Momentum over the body's 60 kg or so is its mean speed: 300 N s gives 5 m/s, and the pelvis
    // must then exceed 6.5 m/s.
    EXPECT_GT(glm::dot(Bones()[0]->GetVelocity(), dir), 1.3f * momentum / 60.0f) << "the pelvis leads the body";

    float widestGap = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
      world->Step();
      widestGap = std::max(widestGap, JointGap());
    }
    // The push without its upward part, brought back to unit length, so that distance is measured
    // along the floor.
    const glm::vec3 flat = glm::normalize(glm::vec3(dir.x, 0.0f, dir.z));
    const glm::vec3 moved = Pelvis().GetPosition() - start;
    EXPECT_GT(glm::dot(moved, flat), 3.0f) << "thrown several metres along the push";
    // Taking off the part along the push and the height leaves the sideways drift.
    EXPECT_LT(glm::length(moved - glm::dot(moved, flat) * flat - glm::vec3(0.0f, moved.y, 0.0f)), 1.0f)
        << "and not far off its line";
    EXPECT_LT(widestGap, 0.15f) << "the limbs follow, stretched at most for a moment as it tumbles";
    // After 5 s the joints must have closed again, to a sixth of what the tumble allows.
    EXPECT_LT(JointGap(), 0.025f);
    EXPECT_GT(LowestPoint(), -0.02f);
    for (const glm::vec3& p : BonePositions()) EXPECT_LT(glm::length(p - Pelvis().GetPosition()), 1.0f);
  }
}

}  // namespace
