/*
 * Drives a ProcessManager with scripted probes and checks the exact order of their calls. Probes
 * and terminate callbacks append to one shared log; a pass clears it, updates the manager and
 * hands it back, so a test can compare whole passes. Launching begins a process at once, an update
 * walks the list, and the follow-ups of ended processes begin after that walk. The failure tests
 * show what stays listed when a pass is cut short, and the last test covers the component that
 * steps a manager from engine frames.
 */
#include "core/process/ProcessManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/process/ProcessRythmer.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::Process {
namespace {

std::vector<std::string> calls;

// Records its calls; `onBegin`, `onUpdate` and `onTerminate` say what it does then.
class Probe : public Process {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}

  void Update(float dt) override {
    // Recorded before the hook runs, so an update whose hook throws still leaves its entry.
    calls.push_back(name + ".Update");
    total += dt;
    if (onUpdate) {
      const auto hook = onUpdate;  // hooks may replace themselves
      hook(*this);
    }
  }
  void OnBegin() override {
    calls.push_back(name + ".OnBegin");
    if (onBegin) {
      // Copied as in Update: a hook that sets onBegin to null would otherwise destroy the callable
      // it is running in.
      const auto hook = onBegin;
      hook(*this);
    }
  }
  void OnTerminate() override {
    calls.push_back(name + ".OnTerminate");
    if (onTerminate) {
      const auto hook = onTerminate;
      hook(*this);
    }
  }

  std::string name;
  std::function<void(Probe&)> onBegin;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onTerminate;
  float total = 0.0f;
};

std::shared_ptr<Probe> Make(const std::string& name) { return std::make_shared<Probe>(name); }

// A probe that terminates itself in each update, so it ends in its first pass. The callback holds
// its own copy of the name because it runs after this function has returned.
std::shared_ptr<Probe> Ending(const std::string& name) {
  auto p = Make(name);
  p->onUpdate = [](Probe& self) { self.Terminate(); };
  p->SetTerminateCallback([name] { calls.push_back(name + ".callback"); });
  return p;
}

using Calls = std::vector<std::string>;

class ProcessManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // Clearing first drops what launching logged, such as OnBegin, so the result holds this pass
  // alone. If the update throws, nothing is returned; the failure tests therefore call the manager
  // directly.
  Calls Pass(float dt = 0.1f) {
    calls.clear();
    manager.UpdateProcesses(dt);
    return calls;
  }
  // The names of the running processes, in order.
  Calls Names() const {
    Calls names;
    // The cast holds because the tests here launch nothing but Probes.
    for (const auto& p : manager.GetProcesses()) names.push_back(static_cast<const Probe&>(*p).name);
    return names;
  }
  ProcessManager manager;
};

TEST_F(ProcessManagerTest, ANewProcessHasNoFollowUpsAndAMissingProcessIsRefused) {
  const auto p = Make("p");
  EXPECT_EQ(p->GetState(), ProcessState::CREATED);
  EXPECT_TRUE(p->GetAttached().empty());
  p->InvokeTerminateCallback();  // none: nothing happens
  p->Start();
  EXPECT_EQ(p->GetState(), ProcessState::STARTED);
  EXPECT_EQ(calls, (Calls{"p.OnBegin"}));

  EXPECT_THROW(p->Attach(nullptr), std::invalid_argument);
  EXPECT_TRUE(p->GetAttached().empty());
  EXPECT_THROW(manager.LaunchProcess(nullptr), std::invalid_argument);
  EXPECT_TRUE(manager.GetProcesses().empty());
}

TEST_F(ProcessManagerTest, AProcessEndingInItsFirstUpdateIsRetiredInThatPass) {
  const auto p = Ending("p");
  manager.LaunchProcess(p);
  EXPECT_EQ(calls, (Calls{"p.OnBegin"}));
  EXPECT_EQ(p->GetState(), ProcessState::STARTED);
  // Terminate is called inside the update, and the manager acts on it straight after: first
  // OnTerminate, then the callback, all before the pass ends.
  EXPECT_EQ(Pass(), (Calls{"p.Update", "p.OnTerminate", "p.callback"}));
  EXPECT_TRUE(manager.GetProcesses().empty());
  EXPECT_EQ(Pass(), (Calls{}));
}

TEST_F(ProcessManagerTest, FollowUpsBeginAtTheEndOfThePassAndUpdateFromTheNext) {
  const auto first = Ending("first");
  const auto after = Make("after");
  const auto a = Make("A"), b = Make("B");
  first->Attach(a);
  first->Attach(b);
  manager.LaunchProcess(first);
  manager.LaunchProcess(after);
  // The follow-ups wait until the walk is over, so "after" updates before A and B begin, although
  // it stands behind the process that started them. They begin in the order they were attached.
  EXPECT_EQ(Pass(),
            (Calls{"first.Update", "first.OnTerminate", "first.callback", "after.Update", "A.OnBegin", "B.OnBegin"}));
  EXPECT_EQ(Pass(), (Calls{"after.Update", "A.Update", "B.Update"}));
}

TEST_F(ProcessManagerTest, ACancelledProcessLeavesSilentlyAndStartsNoFollowUps) {
  const auto p = Make("p");
  p->onUpdate = [](Probe& self) { self.Cancel(); };
  p->SetTerminateCallback([] { calls.push_back("callback"); });
  p->Attach(Make("next"));
  manager.LaunchProcess(p);
  // Cancelling skips OnTerminate and the callback, and "next" does not begin.
  EXPECT_EQ(Pass(), (Calls{"p.Update"}));
  EXPECT_TRUE(manager.GetProcesses().empty());
  EXPECT_EQ(Pass(), (Calls{}));

  // Cancelled from outside between passes: gone after its next update.
  const auto q = Make("q");
  manager.LaunchProcess(q);
  q->Cancel();
  // The state is looked at after the update, so a process cancelled between passes still gets one
  // more Update.
  EXPECT_EQ(Pass(), (Calls{"q.Update"}));
  EXPECT_TRUE(manager.GetProcesses().empty());
}

TEST_F(ProcessManagerTest, AProcessRestartedFromOnTerminateStaysAndStillHandsOver) {
  const auto p = Ending("p");
  // Both hooks are cleared before the restart. With onUpdate left in place the probe would
  // terminate again in the next pass.
  p->onTerminate = [](Probe& self) {
    self.onTerminate = nullptr;
    self.onUpdate = nullptr;
    self.Start();
  };
  p->Attach(Make("next"));
  manager.LaunchProcess(p);
  // Start runs inside OnTerminate, so OnBegin comes before the callback. The process is STARTED
  // again when the list is tidied and stays, yet its follow-up is launched all the same.
  EXPECT_EQ(Pass(), (Calls{"p.Update", "p.OnTerminate", "p.OnBegin", "p.callback", "next.OnBegin"}));
  EXPECT_EQ(p->GetState(), ProcessState::STARTED);
  EXPECT_EQ(Pass(), (Calls{"p.Update", "next.Update"}));
}

TEST_F(ProcessManagerTest, AFollowUpOfTwoEndingProcessesRunsTwice) {
  const auto shared = Make("shared");
  const auto x = Ending("x"), y = Ending("y");
  x->Attach(shared);
  y->Attach(shared);
  manager.LaunchProcess(x);
  manager.LaunchProcess(y);
  Pass();
  EXPECT_EQ(calls.back(), "shared.OnBegin");
  // Both entries are the same object: x and y have left, and each of them launched "shared" once.
  // It therefore updates twice in a pass.
  EXPECT_EQ(manager.GetProcesses().size(), 2u);
  EXPECT_EQ(Pass(), (Calls{"shared.Update", "shared.Update"}));
}

TEST_F(ProcessManagerTest, AProcessLaunchedInsideAnUpdateBeginsAtOnceAndUpdatesLaterInThatPass) {
  const auto spawner = Make("spawner");
  const auto child = Make("child");
  spawner->onUpdate = [this, child](Probe& self) {
    // Cleared so that the child is launched once and not again in the next pass.
    self.onUpdate = nullptr;
    manager.LaunchProcess(child);
  };
  const auto last = Make("last");
  manager.LaunchProcess(spawner);
  manager.LaunchProcess(last);
  // The child goes to the end of the list while the list is being walked, so the walk still
  // reaches it, after "last".
  EXPECT_EQ(Pass(), (Calls{"spawner.Update", "child.OnBegin", "last.Update", "child.Update"}));
}

TEST_F(ProcessManagerTest, AFailureEndsThePassAndTheQueuesWaitForTheNextCompletePass) {
  const auto ending = Ending("ending");
  ending->Attach(Make("next"));
  const auto faulty = Make("faulty");
  faulty->onUpdate = [](Probe& self) {
    self.onUpdate = nullptr;
    throw std::runtime_error("jammed");
  };
  const auto unreached = Make("unreached");
  manager.LaunchProcess(ending);
  manager.LaunchProcess(faulty);
  manager.LaunchProcess(unreached);

  calls.clear();
  // Called directly because Pass could not return the log of a pass that throws.
  EXPECT_THROW(manager.UpdateProcesses(0.1f), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"ending.Update", "ending.OnTerminate", "ending.callback", "faulty.Update"}));
  EXPECT_EQ(manager.GetProcesses().size(), 3u) << "the ended process waits for the list update";

  // The retired process is still in the list for this pass; its second end queues it and its follow-up once more.
  const Calls next = Pass();
  // "ending" still carries its terminating hook, so it ends a second time here. Its follow-up is
  // then queued twice, once from the failed pass and once from this one.
  EXPECT_EQ(std::count(next.begin(), next.end(), "next.OnBegin"), 2);
  EXPECT_EQ(manager.GetProcesses().size(), 4u) << "faulty, unreached and two launches of next";
}

// A follow-up whose OnBegin fails has been launched (it is in the list, started); those before it are not
// launched again, and those after it wait for the end of the next complete pass.
TEST_F(ProcessManagerTest, AFollowUpFailingInOnBeginLeavesTheEarlierOnesLaunchedOnce) {
  const auto ending = Ending("ending");
  const auto first = Make("first");
  const auto faulty = Make("faulty");
  faulty->onBegin = [](Probe& self) {
    self.onBegin = nullptr;
    throw std::runtime_error("jammed");
  };
  const auto last = Make("last");
  ending->Attach(first);
  ending->Attach(faulty);
  ending->Attach(last);
  manager.LaunchProcess(ending);

  calls.clear();
  EXPECT_THROW(manager.UpdateProcesses(0.1f), std::runtime_error);
  EXPECT_EQ(calls,
            (Calls{"ending.Update", "ending.OnTerminate", "ending.callback", "first.OnBegin", "faulty.OnBegin"}));
  // Here the ended process is already gone although the pass threw: the list is tidied before the
  // follow-ups are launched. A failure in an update comes earlier and leaves it listed.
  EXPECT_EQ(Names(), (Calls{"first", "faulty"}));

  EXPECT_EQ(Pass(), (Calls{"first.Update", "faulty.Update", "last.OnBegin"}));
  EXPECT_EQ(Names(), (Calls{"first", "faulty", "last"}));
  EXPECT_EQ(Pass(), (Calls{"first.Update", "faulty.Update", "last.Update"}));
}

TEST_F(ProcessManagerTest, TheRythmerStepsItsManagerWithTheFrameTimeOnlyWhenAskedTo) {
  RegisterCoreTypes();
  sw::test::TestWorld world;
  ProcessRythmer& rythmer = world.GetScene().CreateGameObject("rythm").AddComponent<ProcessRythmer>();
  const auto p = Make("p");
  rythmer.GetProcessManager().LaunchProcess(p);
  world.Step(3);
  // Three steps of 1/60 s add up to 0.05 s.
  EXPECT_NEAR(p->total, 3.0f / 60.0f, 1e-6f);

  rythmer.useEngineTime = false;
  world.Step(3);
  EXPECT_NEAR(p->total, 3.0f / 60.0f, 1e-6f) << "nothing steps it";
  rythmer.GetProcessManager().UpdateProcesses(0.5f);
  // A manual update still works with engine time off: 0.05 + 0.5 = 0.55 s.
  EXPECT_NEAR(p->total, 0.5f + 3.0f / 60.0f, 1e-6f);
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Process
