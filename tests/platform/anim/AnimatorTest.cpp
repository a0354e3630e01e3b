/*
 * Checks the animator's state machine, its bone tracks, its hold on physics bodies and the
 * checking of its data. Most tests build a machine in code, set a trigger and step the world,
 * since a trigger is only acted on in the next update. The last two go through Template and Json,
 * where bad names must be refused with the path of the faulty field. State is then read from the
 * animator itself or from the transforms it moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  TestWorld world;
  // Bound from world, so it must stay declared after it: members are initialised in the order of
  // declaration.
  Scene& scene = world.GetScene();

  // Idle, Run and Attack as an enemy uses them: Run from Idle, Attack from anywhere.
  Animator& MakeEnemy(GameObject& go) {
    Animator& animator = go.AddComponent<Animator>();
    // A transition reads from, to, trigger. Nothing leads back to Idle here, so a test that needs
    // Idle again has to build its own machine.
    animator.SetStates({{"Idle", {}}, {"Run", {}}, {"Attack", {}}},
                       {{"Idle", "Run", "Run"}, {AnimatorTransition::kAnyState, "Attack", "Attack"}}, "Idle");
    return animator;
  }
};

TEST_F(AnimatorTest, TriggerHashIsFixedFnv1a) {
  // The hashes are written out as numbers, so a change to the hash function fails here even if
  // setting and matching triggers still agree with each other.
  EXPECT_EQ(Animator::StringToHash("Run"), -1923619222);
  EXPECT_EQ(Animator::StringToHash("Attack"), -1951845603);
  // 2166136261 is the 32-bit FNV-1a offset basis, the value before any byte is mixed in. It is too
  // big for a signed int, so the cast wraps it to -2128831035; hashes with the top bit set come
  // out negative in the same way.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_NE(Animator::StringToHash("run"), Animator::StringToHash("Run"));
}

TEST_F(AnimatorTest, TriggerMovesTheStateAtTheNextUpdate) {
  Animator& animator = MakeEnemy(scene.CreateGameObject("enemy"));
  world.Step();
  EXPECT_EQ(animator.GetCurrentState(), "Idle");

  // Set by hash here and by name further down: both forms must reach the same trigger.
  animator.SetTrigger(Animator::StringToHash("Run"));
  EXPECT_EQ(animator.GetCurrentState(), "Idle") << "nothing moves before the update";
  world.Step();
  EXPECT_EQ(animator.GetCurrentState(), "Run");
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Run"))) << "a fired trigger is used up";

  // The state is Run by now, so this also shows the any-state transition firing from somewhere
  // other than the start state.
  animator.SetTrigger("Attack");
  world.Step();
  EXPECT_EQ(animator.GetCurrentState(), "Attack");
}

TEST_F(AnimatorTest, UnmatchedTriggerWaitsUntilUsedOrReset) {
  Animator& animator = MakeEnemy(scene.CreateGameObject("enemy"));
  animator.SetTrigger("Attack");
  world.Step();
  ASSERT_EQ(animator.GetCurrentState(), "Attack");

  // Run only leaves Idle: it stays set in Attack.
  animator.SetTrigger("Run");
  // Several updates, to show that an unmatched trigger is not dropped after the first one that
  // passes it over.
  world.Step(3);
  EXPECT_EQ(animator.GetCurrentState(), "Attack");
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Run")));

  animator.ResetTrigger("Run");
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Run")));
}

TEST_F(AnimatorTest, BoneTracksSwingWhileTheirStateIsCurrentAndRestOnLeaving) {
  GameObject& enemy = scene.CreateGameObject("enemy");
  GameObject& leg = scene.CreateGameObject("leg", &enemy.GetTransform());
  Animator& animator = enemy.AddComponent<Animator>();
  // A quarter of a cycle per frame at 15 Hz: 1/60 s in, the swing is at its full 30 degrees.
  BoneTrack swing{&leg.GetTransform(), {1, 0, 0}, 30.0f, 15.0f, 0.0f};
  // No start state is given, so the machine has to begin in Idle, the first one listed: the Run
  // trigger below leaves no other state.
  animator.SetStates({{"Idle", {}}, {"Run", {swing}}}, {{"Idle", "Run", "Run"}, {"Run", "Idle", "Idle"}});

  world.Step();
  // glm takes w first, so this is the identity rotation: Idle has no tracks and leaves the leg at
  // rest.
  EXPECT_EQ(leg.GetTransform().GetLocalRotation(), glm::quat(1, 0, 0, 0));

  animator.SetTrigger("Run");
  world.Step();  // enters Run at its time 0: sin 0
  world.Step();
  // glm::angle gives the size of the turn in radians without its direction, so this checks the
  // amplitude and not which way the leg swings.
  const float angle = glm::degrees(glm::angle(leg.GetTransform().GetLocalRotation()));
  EXPECT_NEAR(angle, 30.0f, 1e-3f);

  animator.SetTrigger("Idle");
  // The update that leaves Run must itself put the leg back; Idle has no track that would do it
  // later.
  world.Step();
  EXPECT_NEAR(glm::angle(leg.GetTransform().GetLocalRotation()), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, DisablingTheAnimatorTurnsItsBodiesIntoARagdoll) {
  GameObject& enemy = scene.CreateGameObject("enemy");
  // High enough that the body has room to fall once it is let go.
  enemy.GetTransform().SetPosition({0, 5, 0});
  GameObject& pelvis = scene.CreateGameObject("pelvis", &enemy.GetTransform());
  // The body sits on a child, so the animator has to find and drive bodies below its own object.
  pelvis.AddComponent<BoxCollider>();
  pelvis.AddComponent<RigidBody>();
  Animator& animator = MakeEnemy(enemy);

  world.Step(30);
  EXPECT_FLOAT_EQ(pelvis.GetTransform().GetPosition().y, 5.0f) << "an animated body follows its transform";
  EXPECT_TRUE(animator.IsDriving());

  animator.SetEnabled(false);
  EXPECT_FALSE(animator.IsDriving());
  // Half a second of free fall at 9.81 m/s² is about 1.2 m, which takes the pelvis from 5 to about
  // 3.8, just under the limit of 4.
  world.Step(30);
  EXPECT_LT(pelvis.GetTransform().GetPosition().y, 4.0f) << "the ragdoll falls";

  // Deactivating the object stops the driving too.
  animator.SetEnabled(true);
  // The component itself is still enabled here, so driving needs both an enabled animator and an
  // active object.
  enemy.SetActive(false);
  EXPECT_FALSE(animator.IsDriving());
}

TEST_F(AnimatorTest, BadNamesAreRefusedWithTheirPath) {
  // The animator's JSON, the path the error must name, and a piece of its message; the rest of the
  // wording is left free.
  struct Case {
    const char* animator;
    const char* path;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Jump", "trigger": "Jump"}]})",
       "$.root.components.Animator.transitions[0].to", "no state is named \"Jump\""},
      {R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Walk", "to": "Idle", "trigger": "Stop"}]})",
       "$.root.components.Animator.transitions[0].from", "no state is named \"Walk\""},
      {R"({"states": [{"name": "Idle"}], "startState": "Run"})", "$.root.components.Animator.startState",
       "no state is named \"Run\""},
      {R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})", "$.root.components.Animator.states[1].name", "used once"},
      {R"({"states": [{"name": "Idle", "tracks": [{"axis": [0, 0, 0]}]}]})",
       "$.root.components.Animator.states[0].tracks[0].axis", "a non-zero axis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    // The prefix opens three objects, the outer one, root and components, which the three closing
    // braces end.
    const std::string text =
        std::string(R"({"root": {"name": "enemy", "components": {"Animator": )") + c.animator + "}}}";
    try {
      Template::FromJson(Json::parse(text), "enemy.json", Resources::Bound());
      // Reached only if the bad data loaded without an exception, which would otherwise pass
      // unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // Loading a template only reads data; objects appear when it is cloned, so refused data must
  // leave the scene empty.
  EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST_F(AnimatorTest, DataBuiltAnimatorRunsAndCodeRejectsBadNames) {
  // The transition has no "from" and must still fire from Idle. The track gives only its target
  // and amplitude, leaving the other fields to their defaults.
  const auto data = Template::FromJson(Json::parse(R"({"root": {"name": "enemy", "children": [{"id": "arm"}],
    "components": {"Animator": {"startState": "Idle",
      "states": [{"name": "Idle"}, {"name": "Run", "tracks": [{"target": "#arm", "amplitude": 10}]}],
      "transitions": [{"to": "Run", "trigger": "Run"}]}}}})"),
                                       "enemy.json", Resources::Bound());
  GameObject& enemy = scene.Clone(*data);
  Animator& animator = *enemy.GetComponent<Animator>();
  EXPECT_EQ(animator.GetCurrentState(), "Idle");
  animator.SetTrigger("Run");
  world.Step();
  EXPECT_EQ(animator.GetCurrentState(), "Run");
  ASSERT_EQ(animator.GetStates()[1].tracks.size(), 1u);
  EXPECT_TRUE(animator.GetStates()[1].tracks[0].target == &enemy.GetChildren()[0]->GetTransform())
      << "the track's reference points into the clone";

  try {
    // Code gets std::invalid_argument instead of a LoadError: there is no file to name, so the
    // message names the object and then the field.
    animator.SetStates({{"Idle", {}}}, {{"Idle", "Gone", "Go"}});
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Animator on \"enemy\": transitions[0].to: expected the name of a state of this animator (no state is "
                 "named \"Gone\")");
  }
  // The refused machine has only Idle, so staying in Run shows that the names are checked before
  // anything is replaced.
  EXPECT_EQ(animator.GetCurrentState(), "Run") << "a refused machine changes nothing";
}

}  // namespace
}  // namespace sw::test
