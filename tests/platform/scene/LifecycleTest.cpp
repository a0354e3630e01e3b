/*
 * Pins down the order in which a scene calls the hooks of its components, and the moment at which
 * destroyed objects are really gone. Recorder appends its hooks to the file-wide journal, which
 * the tests compare with an expected list after changing the scene and stepping the world.
 * Creation and enabling are noted inside the call that causes them, while start and update wait
 * for Step. The later tests turn to references, queries and unloading, which they check on the
 * objects themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Shared by all recorders in the file, so the entries of different objects stand in the one order
// in which they ran.
std::vector<std::string> journal;

// Writes every hook into the journal as "<object>.<hook>".
class Recorder : public Behaviour {
  SW_TYPE(Recorder, Behaviour)

  void OnCreate() override { Note("create"); }
  void OnEnabled() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisabled() override { Note("disable"); }
  void OnDestroyed() override { Note("destroy"); }

  // Empty unless a test sets it. It runs after "update" is noted, so whatever it causes is
  // journalled behind that entry.
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* hook) { journal.push_back(GetName() + "." + hook); }
};
SW_DEFINE_TYPE(Recorder, "Test.Recorder")

class Early : public Recorder {
  // Inherits the journalling of Recorder and changes only its place in the update pass: -10 comes
  // before a plain Recorder.
  SW_TYPE(Early, Recorder)
  int ExecutionOrder() const override { return -10; }
};
SW_DEFINE_TYPE(Early, "Test.Early")

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal outlives each fixture, so entries of the test before would otherwise lead the next
  // list.
  void SetUp() override { journal.clear(); }
  TestWorld world;
  Scene& scene = world.GetScene();
};

TEST_F(LifecycleTest, HooksRunInDesignedOrderAcrossFrames) {
  GameObject& a = scene.CreateGameObject("a");
  a.AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));

  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update"}));

  journal.clear();
  // The object is inactive for one whole frame, which adds no update. Activation enables it again
  // but neither creates nor starts it a second time.
  a.SetActive(false);
  world.Step();
  a.SetActive(true);
  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.enable", "a.update"}));

  journal.clear();
  // Only queues the object: it still gets the update of the coming frame, and is disabled and
  // destroyed after that.
  scene.Destroy(a);
  EXPECT_TRUE(a.IsAlive()) << "Destroy waits for the end of the frame";
  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedOnFirstActivationParentsFirst) {
  GameObject& parent = scene.CreateGameObject("parent");
  parent.SetActive(false);
  // The child is active itself but sits under an inactive parent, which is enough to hold back its
  // create hook as well.
  GameObject& child = scene.CreateGameObject("child", &parent.GetTransform());
  parent.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.IsActiveInHierarchy());

  parent.SetActive(true);
  // Every create comes before the first enable, so an object being enabled can count on the others
  // of its tree having been created.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.create", "child.create", "parent.enable", "child.enable"}));
}

TEST_F(LifecycleTest, UpdateOrderIsExecutionOrderThenCreation) {
  scene.CreateGameObject("b").AddComponent<Recorder>();
  scene.CreateGameObject("c").AddComponent<Recorder>();
  scene.CreateGameObject("first").AddComponent<Early>();
  world.Step();
  // Drops the create, enable and start entries, leaving one plain frame to compare. "first" was
  // made last, yet leads it through its execution order; b and c tie and keep creation order.
  journal.clear();
  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "b.update", "c.update"}));
}

TEST_F(LifecycleTest, CreationAndDestructionInsideAnUpdatePass) {
  GameObject& spawner = scene.CreateGameObject("spawner");
  GameObject& victim = scene.CreateGameObject("victim");
  GameObject& later = scene.CreateGameObject("later");
  Recorder& s = spawner.AddComponent<Recorder>();
  victim.AddComponent<Recorder>();
  later.AddComponent<Recorder>();
  // Gets the starts of all three out of the way before the frame under test.
  world.Step();

  journal.clear();
  Ref<GameObject> spawned;
  s.onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    self.GetScene().DestroyNow(victim);
    GameObject& made = self.GetScene().CreateGameObject("spawned");
    made.AddComponent<Recorder>();
    spawned = &made;
  };
  world.Step();
  // The victim dies at once and misses its update; the new one is created now and starts next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawner.update", "victim.disable", "victim.destroy", "spawned.create",
                                               "spawned.enable", "later.update"}));
  journal.clear();
  world.Step();
  // The pending start runs ahead of the whole update pass, even ahead of older objects. The update
  // itself takes its turn by creation, so it comes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawned.start", "spawner.update", "later.update", "spawned.update"}));
  EXPECT_TRUE(spawned);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaits) {
  GameObject& parent = scene.CreateGameObject("parent");
  GameObject& child = scene.CreateGameObject("child", &parent.GetTransform());
  Ref<GameObject> childRef = &child;
  scene.DestroyNow(parent);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.GetObjectCount(), 0u);

  GameObject& timed = scene.CreateGameObject("timed");
  Ref<GameObject> timedRef = &timed;
  // After 29 steps 29/60 s, about 0.483 s, have passed and the object lives; the 30th step reaches
  // 0.5 s and takes it.
  scene.Destroy(timed, 0.5f);
  world.Step(29);
  EXPECT_TRUE(timedRef);
  world.Step(1);
  EXPECT_FALSE(timedRef) << "0.5 s at 60 Hz is 30 frames";
}

class Thrower : public Behaviour {
  // Using an unset Ref throws, so SetName is never reached; the text of that exception ends the
  // expected log line.
  SW_TYPE(Thrower, Behaviour)
  void OnUpdate() override {
    Ref<GameObject> empty;
    empty->SetName("never");
  }
};
SW_DEFINE_TYPE(Thrower, "Test.Thrower")

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheNextOneStillRuns) {
  // Made first, so it also updates first: the entry from "fine" then proves that the pass went on
  // after the throw.
  scene.CreateGameObject("broken").AddComponent<Thrower>();
  scene.CreateGameObject("fine").AddComponent<Recorder>();
  world.Step();
  EXPECT_EQ(
      world.GetLog().Count(LogLevel::Error, "Test.Thrower.OnUpdate on \"broken\" threw: the reference is not set"), 1);
  EXPECT_EQ(journal.back(), "fine.update");
}

TEST_F(LifecycleTest, RefTurnsEmptyOnDestructionAndNeverDangles) {
  GameObject& go = scene.CreateGameObject("go");
  Recorder& r = go.AddComponent<Recorder>();
  Ref<Recorder> ref = &r;
  Ref<Component> asBase = ref;
  EXPECT_TRUE(ref == asBase);
  EXPECT_EQ(ref.As<Behaviour>().Get(), &r);
  // A cast to a type the component is not gives an empty Ref, not an error.
  EXPECT_FALSE(ref.As<Thrower>());

  // Destroys the component alone; its object lives on and is asked for the component at the end.
  scene.Destroy(r);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_THROW(ref->IsEnabled(), MissingReferenceError);
  // The slot may be reused by later objects; the old Ref must not see them.
  for (int i = 0; i < 100; ++i) scene.CreateGameObject("filler");
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, QueriesSeeActiveObjectsInCreationOrder) {
  GameObject& a = scene.CreateGameObject("a");
  GameObject& b = scene.CreateGameObject("b");
  GameObject& c = scene.CreateGameObject("c");
  Recorder& ra = a.AddComponent<Recorder>();
  Early& rb = b.AddComponent<Early>();
  c.AddComponent<Recorder>();
  b.SetTag("Wall");
  c.SetActive(false);
  // Early is found as a Recorder because it derives from it, and the component on the inactive c
  // is left out.
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rb}));
  EXPECT_EQ(scene.FindObjectOfType<Early>(), &rb);
  EXPECT_EQ(scene.CountObjectsOfType<Recorder>(), 2);
  EXPECT_EQ(scene.FindWithTag("Wall"), &b);
  ra.SetEnabled(false);
  EXPECT_EQ(scene.CountObjectsOfType<Recorder>(), 2) << "disabled components on active objects still count";
}

TEST_F(LifecycleTest, UnloadKeepsObjectsFlaggedToSurvive) {
  GameObject& kept = scene.CreateGameObject("kept");
  GameObject& child = scene.CreateGameObject("child", &kept.GetTransform());
  // The flag is set on the child alone, yet the check is on its parent: a flagged object holds the
  // tree above it through the unload.
  child.SetKeepAcrossLoads(true);
  GameObject& gone = scene.CreateGameObject("gone");
  Ref<GameObject> keptRef = &kept, goneRef = &gone;
  scene.UnloadAll();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
}

}  // namespace
}  // namespace sw::test
