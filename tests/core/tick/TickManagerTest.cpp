/*
 * Checks how a TickManager updates its members group by group and how members join and leave.
 * Recorders are behaviours that register when enabled, and probes are plain tickables handed to
 * the manager directly; both write their names to one shared log that a frame clears and returns.
 * Groups run in the order they were created and members in the order they were added, walked by
 * index, so a change during the pass can skip a member or let a new one run. Later tests cover
 * registration errors, changed ids, destroyed members and exceptions.
 */
#include "core/tick/TickManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/CoreTypes.h"
#include "core/tick/TickableBehaviour.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::TickManager {
namespace {

std::vector<std::string> calls;

// Records its updates; `onTick` runs inside the update, after the record.
class Recorder : public TickableBehaviour {
  SW_TYPE(Recorder, TickableBehaviour)
  void OnTickableUpdated(float dt) override {
    // Recorded before the hook, so a member that throws or removes itself still shows in the log.
    calls.push_back(GetName());
    lastDt = dt;
    if (onTick) {
      const auto hook = onTick;  // the hook may replace itself
      hook(*this);
    }
  }
  std::function<void(Recorder&)> onTick;
  float lastDt = 0.0f;
};
SW_DEFINE_TYPE(Recorder, "TickManagerTest.Recorder")

// A group of its own.
class Grouped : public Recorder {
  SW_TYPE(Grouped, Recorder)
  int GetId() override { return 7; }
};
SW_DEFINE_TYPE(Grouped, "TickManagerTest.Grouped")

// Keeps ticking while disabled: overrides the disable hook without calling the base.
class Stubborn : public Recorder {
  SW_TYPE(Stubborn, Recorder)
  void OnTickableDisabled() override {}
};
SW_DEFINE_TYPE(Stubborn, "TickManagerTest.Stubborn")

// A group id that can change after the member was added.
class Shifting : public Recorder {
  SW_TYPE(Shifting, Recorder)
  int GetId() override { return group; }
  // The base remembers the id a member was added with, so a change here does not move a member
  // already listed.
  int group = 20;
};
SW_DEFINE_TYPE(Shifting, "TickManagerTest.Shifting")

// Registers itself straight with the manager, not through the base, and never leaves.
class SelfRegistering : public Recorder {
  SW_TYPE(SelfRegistering, Recorder)
  void OnTickableEnabled() override {
    TickManager::Instance()->AddTickable(this);
    TickManager::Instance()->AddTickable(this);  // twice: two places in its group
  }
  // Clears the flag but removes nothing from the manager. Both places in the group are still taken
  // when the component is destroyed, and the flag no longer says so.
  void OnTickableDisabled() override { isAdded = false; }
};
SW_DEFINE_TYPE(SelfRegistering, "TickManagerTest.SelfRegistering")

// An ordinary behaviour at the default execution order.
class Plain : public sw::Behaviour {
  SW_TYPE(Plain, sw::Behaviour)
  void OnUpdate() override { calls.push_back(GetName()); }
};
SW_DEFINE_TYPE(Plain, "TickManagerTest.Plain")

// A tickable that is not a component.
struct Probe : ITickable {
  explicit Probe(std::string n, int g = 1) : name(std::move(n)), group(g) {}
  int GetId() override { return group; }
  void OnTickableUpdated(float) override { calls.push_back(name); }
  void SetListIndex(int index) override { listIndex = index; }
  std::string name;
  int group;
  // Stays -1 until the manager reports a position through SetListIndex.
  int listIndex = -1;
};

class TickManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCoreTypes(); }
  void SetUp() override { calls.clear(); }

  TickManager& MakeManager() { return scene.CreateGameObject("ticks").AddComponent<TickManager>(); }
  template <class T = Recorder>
  T& Add(const std::string& name) {
    return scene.CreateGameObject(name).AddComponent<T>();
  }
  // Steps the whole world, so ordinary behaviours are logged along with the tickables.
  std::vector<std::string> Frame() {
    calls.clear();
    world.Step();
    return calls;
  }

  // Declared before scene, which is initialised from it.
  sw::test::TestWorld world;
  sw::Scene& scene = world.GetScene();
};

using Calls = std::vector<std::string>;

TEST_F(TickManagerTest, TheUpdateManagerTemplateMakesTheInstanceWhenTheSceneHasNone) {
  sw::GameObject& holder = scene.CreateGameObject("holder");
  // An inactive copy is not counted by the search, so OnCreate, called by hand, has to clone the
  // template.
  holder.SetActive(false);
  holder.AddComponent<TickManager>().OnCreate();

  const sw::Ref<TickManager> manager = TickManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->GetGameObject().GetName(), "Tovrek.Core.Runtime.TickManager.TickManager");
  EXPECT_TRUE(manager->GetGameObject().GetKeepAcrossLoads());
  // Room is reserved up front; the lists themselves may be empty.
  EXPECT_GE(manager->GetKeyList().capacity(), 1000u);
  EXPECT_GE(manager->GetTickableList().capacity(), 1000u);
  EXPECT_TRUE(world.GetLog().Empty());

  Recorder& a = Add("a");
  scene.UnloadAll();
  // No frame has ended since the unload, so the memory behind the reference has not been released
  // yet.
  EXPECT_FALSE(a.IsAlive());
  EXPECT_EQ(TickManager::Instance(), manager) << "kept across loads";
  EXPECT_TRUE(world.GetLog().Empty()) << "a member unloaded with its scene leaves quietly";
}

TEST_F(TickManagerTest, ThePassRunsBeforeOrdinaryUpdatesWithTheFrameTime) {
  Add<Plain>("plain");
  MakeManager();
  Recorder& a = Add("a");
  // "plain" was created first but is logged last: execution order decides here, not creation
  // order.
  EXPECT_EQ(Frame(), (Calls{"a", "plain"}));
  EXPECT_FLOAT_EQ(a.lastDt, 1.0f / 60.0f);
}

TEST_F(TickManagerTest, GroupsRunInTheOrderTheyWereCreatedAndMembersInTheOrderAdded) {
  TickManager& manager = MakeManager();
  Recorder& a = Add("A");
  Grouped& s = Add<Grouped>("S");
  Recorder& b = Add("B");
  Add("C");
  // A opens the shared group and S opens group 7. B and C then join the first group, so they run
  // before S although S was added earlier.
  EXPECT_EQ(Frame(), (Calls{"A", "B", "C", "S"}));
  EXPECT_EQ(Frame(), (Calls{"A", "B", "C", "S"}));
  EXPECT_EQ(manager.GetKeyList(), (std::vector<int>{a.GetId(), 7}));
  EXPECT_EQ(a.GetId(), b.GetId()) << "one group for every behaviour that keeps the class's id";
  EXPECT_EQ(s.GetListIndex(), 0);
  EXPECT_EQ(b.GetListIndex(), 1);

  // Disabling and enabling again moves a member to the end of its group.
  a.SetEnabled(false);
  EXPECT_FALSE(a.IsAdded());
  a.SetEnabled(true);
  EXPECT_TRUE(a.IsAdded());
  // With A gone the group is B, C. Added again, A goes to the end, at index 2.
  EXPECT_EQ(a.GetListIndex(), 2);
  EXPECT_EQ(Frame(), (Calls{"B", "C", "A", "S"}));
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(TickManagerTest, ListIndexIsMinusOneUntilAddedThenThePositionInItsGroup) {
  TickManager& manager = MakeManager();
  sw::GameObject& holder = scene.CreateGameObject("holder");
  holder.SetActive(false);
  Recorder& fresh = holder.AddComponent<Recorder>();
  EXPECT_EQ(fresh.GetListIndex(), -1);
  EXPECT_FALSE(fresh.IsAdded());

  Probe first("first", 40), second("second", 40);
  manager.AddTickable(&first);
  manager.AddTickable(&second);
  EXPECT_EQ(first.listIndex, 0);
  EXPECT_EQ(second.listIndex, 1);
  manager.RemoveTickable(&first);
  // "second" now stands at position 0 but still reports 1, so the index tells where a member was
  // added and not where it is now.
  EXPECT_EQ(second.listIndex, 1) << "not told when an earlier member leaves";
  // The probes are locals and die before the fixture's world, so the manager must not keep a
  // pointer to either.
  manager.RemoveTickable(&second);
}

TEST_F(TickManagerTest, AMemberThatDisablesItselfSkipsTheNextForThatFrameOnly) {
  MakeManager();
  Recorder& a = Add("A");
  Add("B");
  Add("C");
  a.onTick = [](Recorder& self) {
    self.SetEnabled(false);
    self.onTick = nullptr;
  };
  // A leaves from index 0 and B moves into its place. The walk goes on to index 1, which is now C,
  // so B is missed until the next frame.
  EXPECT_EQ(Frame(), (Calls{"A", "C"}));
  EXPECT_EQ(Frame(), (Calls{"B", "C"}));
}

TEST_F(TickManagerTest, AnEmptiedGroupKeepsItsPlaceAndIsSkippedWhileEmpty) {
  TickManager& manager = MakeManager();
  Recorder& a = Add("A");
  Grouped& s = Add<Grouped>("S");
  a.SetEnabled(false);
  EXPECT_EQ(Frame(), (Calls{"S"}));
  EXPECT_EQ(manager.GetKeyList().size(), 2u);
  // The id stays in the key list and its member list is merely empty, which is what keeps the
  // group's place.
  ASSERT_TRUE(manager.GetTickableDict().at(a.GetId()).empty());

  // S leaves and joins again before A returns. If an emptied group lost its place, S would now run
  // first.
  s.SetEnabled(false);
  s.SetEnabled(true);
  a.SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"A", "S"})) << "the shared group still runs first";
}

// A and B share a group and S has its own; the trigger changes the lists once, inside its first update.
TEST_F(TickManagerTest, ChangesInsideThePassFollowTheIndexWalk) {
  using Change = void (*)(TickManager & manager, Recorder & a, Probe & p);
  const Change addToSharedGroup = [](TickManager& m, Recorder& a, Probe& p) {
    // The shared id is read from a member at run time, so the probe is sure to land in the group
    // of A and B.
    p.group = a.GetId();
    m.AddTickable(&p);
  };
  struct Case {
    const char* what;
    const char* trigger;
    Change change;
    Calls firstFrame;
    Calls secondFrame;
  };
  const Case cases[] = {
      {"a member added to the group being updated runs in the same pass",
       "A",
       addToSharedGroup,
       {"A", "B", "P", "S"},
       {"A", "B", "P", "S"}},
      {"a member added to a group already passed waits for the next frame",
       "S",
       addToSharedGroup,
       {"A", "B", "S"},
       {"A", "B", "P", "S"}},
      {"a new group becomes the last and runs in the same pass",
       "S",
       [](TickManager& m, Recorder&, Probe& p) {
         // No group has id 99, so adding the probe appends a new key while the keys are being
         // walked, and the walk still reaches it.
         p.group = 99;
         m.AddTickable(&p);
       },
       {"A", "B", "S", "P"},
       {"A", "B", "S", "P"}},
      {"removing the current member skips the one after it",
       "A",
       [](TickManager& m, Recorder& a, Probe&) { m.RemoveTickable(&a); },
       {"A", "S"},
       {"B", "S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe p("P");  // outlives the world that lists it
    sw::test::TestWorld caseWorld;
    sw::Scene& s = caseWorld.GetScene();
    TickManager& manager = s.CreateGameObject("ticks").AddComponent<TickManager>();
    Recorder& a = s.CreateGameObject("A").AddComponent<Recorder>();
    s.CreateGameObject("B").AddComponent<Recorder>();
    Grouped& grouped = s.CreateGameObject("S").AddComponent<Grouped>();
    Recorder& trigger = std::string(c.trigger) == "A" ? a : grouped;
    // The hook is cleared first so that the lists change once. The second frame then shows the
    // settled order instead of another change.
    trigger.onTick = [&](Recorder& self) {
      self.onTick = nullptr;
      c.change(manager, a, p);
    };
    calls.clear();
    caseWorld.Step();
    EXPECT_EQ(calls, c.firstFrame);
    calls.clear();
    caseWorld.Step();
    EXPECT_EQ(calls, c.secondFrame);
  }
}

TEST_F(TickManagerTest, RegistrationMistakes) {
  TickManager& manager = MakeManager();
  Probe stranger("stranger", 123), twice("twice", 5), absent("absent", 5);

  // Removing looks the group up by id and throws when there is none. An id whose group exists but
  // does not hold the tickable, as with "absent" below, is quietly ignored.
  EXPECT_THROW(manager.RemoveTickable(&stranger), std::out_of_range) << "an id that never had a group";
  EXPECT_THROW(manager.AddTickable(nullptr), std::invalid_argument);
  // Neither rejected call left a group behind.
  EXPECT_EQ(manager.GetKeyList().size(), 0u);

  manager.AddTickable(&twice);
  manager.AddTickable(&twice);
  EXPECT_EQ(Frame(), (Calls{"twice", "twice"})) << "added twice, updated twice";
  manager.RemoveTickable(&absent);  // not a member: nothing happens
  manager.RemoveTickable(&twice);
  // One removal takes out one of the two places, so a tickable added twice has to be removed
  // twice.
  EXPECT_EQ(Frame(), (Calls{"twice"}));
  manager.RemoveTickable(&twice);
  EXPECT_EQ(Frame(), (Calls{}));
}

// Without a manager, enabling logs a clear error (not an exception caught at the hook), and the
// member stays unregistered, so disabling it does nothing.
TEST_F(TickManagerTest, EnablingWithoutAManagerLogsAnErrorAndStaysUnregistered) {
  ASSERT_FALSE(TickManager::Instance());
  Recorder& orphan = Add("orphan");
  EXPECT_FALSE(orphan.IsAdded());
  ASSERT_EQ(world.GetLog().Lines().size(), 1u);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error,
                                 "TickManagerTest.Recorder on \"orphan\" was not registered: "
                                 "there is no TickManager instance"),
            1);
  // A member that never registered has nothing to leave, so no second line is logged.
  orphan.SetEnabled(false);
  EXPECT_EQ(world.GetLog().Lines().size(), 1u);

  // A manager made later registers those enabled from then on.
  MakeManager();
  // The manager's arrival does not pick up members enabled earlier. The orphan was disabled above,
  // so enabling it now runs the hook again and registers it.
  orphan.SetEnabled(true);
  EXPECT_TRUE(orphan.IsAdded());
  EXPECT_EQ(Frame(), (Calls{"orphan"}));
}

// A destroyed member leaves its group however its subclass handles the hooks and whatever its id has become
// meanwhile; B, added after it, shows that the rest of the group is untouched. Memory is released at the end of
// the frame, so the second frame would call freed memory.
TEST_F(TickManagerTest, ADestroyedMemberLeavesEveryGroupItWasAddedToWhateverItsSubclassDoes) {
  struct Case {
    const char* what;
    Recorder& (*make)(sw::Scene& scene);
    void (*before)(Recorder& member);  // run before it is destroyed
    // Destroying the component alone and destroying its whole object are separate ways out, and
    // both must take the member off the lists.
    bool componentOnly;                // only the component is destroyed, not its object
  };
  const Case cases[] = {
      {"a disable hook that does not call the base",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<Stubborn>(); }, [](Recorder&) {},
       false},
      {"the same, its component destroyed alone",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<Stubborn>(); }, [](Recorder&) {},
       true},
      {"the same, disabled first",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<Stubborn>(); },
       [](Recorder& m) { m.SetEnabled(false); }, false},
      {"an id changed to a group that never existed",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<Shifting>(); },
       [](Recorder& m) { static_cast<Shifting&>(m).group = 21; }, false},
      {"an id changed to another group",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<Shifting>(); },
       [](Recorder& m) { static_cast<Shifting&>(m).group = static_cast<int>(typeid(TickableBehaviour).hash_code()); },
       false},
      {"added twice straight through the manager",
       [](sw::Scene& s) -> Recorder& { return s.CreateGameObject("X").AddComponent<SelfRegistering>(); },
       [](Recorder&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sw::test::TestWorld caseWorld;
    sw::Scene& s = caseWorld.GetScene();
    TickManager& manager = s.CreateGameObject("ticks").AddComponent<TickManager>();
    s.CreateGameObject("A").AddComponent<Recorder>();
    Recorder& member = c.make(s);
    // Read before the case's change runs, so it is the id the member was added under even when the
    // id moves afterwards.
    const int group = member.GetId();
    s.CreateGameObject("B").AddComponent<Recorder>();
    s.CreateGameObject("C").AddComponent<Recorder>();
    c.before(member);
    const size_t before = manager.GetTickableDict().at(group).size();
    // Makes sure that the group still has members before the destruction; otherwise the checks
    // below could pass with nothing to remove.
    ASSERT_GE(before, 1u);
    if (c.componentOnly) {
      s.DestroyNow(member);
    } else {
      s.DestroyNow(member.GetGameObject());
    }
    for (int frame = 0; frame < 2; ++frame) {
      calls.clear();
      caseWorld.Step();
      // A, B and C each run once. A member left in the list would add its name, and a removal that
      // took a neighbour would lose one.
      EXPECT_EQ(calls, (Calls{"A", "B", "C"})) << "frame " << frame;
    }
    // Looks through each group and not just the current id's, since a member whose id changed may
    // sit under the old one.
    for (const auto& [id, list] : manager.GetTickableDict()) {
      EXPECT_EQ(std::count(list.begin(), list.end(), static_cast<ITickable*>(&member)), 0) << "group " << id;
    }
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(caseWorld.GetLog().Empty()) << caseWorld.GetLog().Lines().front().text;
  }
}

// Disabling a member whose id has changed takes it out of the group it was added to.
TEST_F(TickManagerTest, DisablingRemovesAMemberUnderTheIdItWasAddedWith) {
  TickManager& manager = MakeManager();
  Shifting& member = Add<Shifting>("X");
  Add<Shifting>("Y");
  member.group = 30;
  member.SetEnabled(false);
  EXPECT_FALSE(member.IsAdded());
  // The 1 is Y. X was taken out of group 20, where it was added, although its id already said 30.
  EXPECT_EQ(manager.GetTickableDict().at(20).size(), 1u);
  EXPECT_EQ(Frame(), (Calls{"Y"}));
  EXPECT_TRUE(world.GetLog().Empty());

  // Enabled again, it joins the group of its new id.
  member.SetEnabled(true);
  // Group 30 is made only now, when X is added under its new id. It comes after 20, so X runs
  // after Y.
  EXPECT_EQ(manager.GetKeyList(), (std::vector<int>{20, 30}));
  EXPECT_EQ(Frame(), (Calls{"Y", "X"}));
}

TEST_F(TickManagerTest, AFailingMemberEndsThePassAndTheEngineLogsIt) {
  MakeManager();
  Recorder& a = Add("A");
  Add("B");
  // The hook does not clear itself, so A would throw in each frame until the test resets it.
  a.onTick = [](Recorder&) { throw std::runtime_error("jammed"); };
  // The exception leaves the manager's update before B is reached. The engine catches and logs it,
  // so the step itself returns normally.
  EXPECT_EQ(Frame(), (Calls{"A"}));
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error,
                                 "Tovrek.Core.Runtime.TickManager.TickManager.OnUpdate on \"ticks\" threw: jammed"),
            1);
  a.onTick = nullptr;
  // The failure did not change the lists: A is still registered and B runs again.
  EXPECT_EQ(Frame(), (Calls{"A", "B"}));
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::TickManager
