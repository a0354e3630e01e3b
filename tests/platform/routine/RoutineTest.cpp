/*
 * Checks when coroutine routines start, wait, resume and end, and what ends them. A routine runs
 * inside StartRoutine up to its first wait; after that the world's steps resume it, either in a
 * pass that follows the updates or in a later end-of-frame pass. Most tests record a trace whose
 * entries join a word and the frame count, so both order and frame are compared. Work done before
 * the first Step is recorded as frame 0. A routine belongs to the behaviour that started it and
 * ends with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace sw {
namespace {

using Trace = std::vector<std::string>;

// A behaviour whose update the test decides.
class Probe : public Behaviour {
  SW_TYPE(Probe, Behaviour)

  std::function<void(Probe&)> onUpdate;
  // The check is needed because calling an empty std::function throws, and many tests leave
  // onUpdate unset.
  void OnUpdate() override {
    if (onUpdate) onUpdate(*this);
  }
};
SW_DEFINE_TYPE(Probe, "RoutineTest.Probe")

class Level : public Behaviour {
  SW_TYPE(Level, Behaviour)
};
SW_DEFINE_TYPE(Level, "Level")

void Note(Trace* trace, const std::string& what) { trace->push_back(what + " " + std::to_string(Time::FrameCount())); }

// Sets its flag when the routine frame holding it is destroyed.
struct Sentinel {
  // Not owned. The flag must outlive the routine's frame, which may last until the world itself is
  // destroyed.
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// Tests that loop over cases build a World of their own in each round, so that frame counts and
// running routines start afresh.
class RoutineTest : public ::testing::Test {
 protected:
  Probe& AddProbe(const std::string& name = "probe") {
    return world_.GetScene().CreateGameObject(name).AddComponent<Probe>();
  }
  RoutineRunner& Runner() { return world_.GetScene().GetRoutines(); }

  World world_;
  Trace trace_;
};

// A coroutine copies its parameters into its frame. The copied pointer still leads to the caller's
// trace, which must therefore stay alive until the routine has ended.
Routine Steps(Trace* trace) {
  Note(trace, "first");
  co_await WaitForNextFrame{};
  Note(trace, "second");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumes) {
  Probe& probe = AddProbe();
  const RoutineHandle handle = probe.StartRoutine(Steps(&trace_));
  // The first part has already run when StartRoutine returns, before any frame, hence frame 0.
  EXPECT_EQ(trace_, (Trace{"first 0"}));
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(Runner().GetRunningCount(), 1u);

  // This single step resumes the routine in frame 1. It then runs off its end, so the runner no
  // longer counts it and the handle reports it as ended.
  world_.Step();
  EXPECT_EQ(trace_, (Trace{"first 0", "second 1"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

TEST_F(RoutineTest, EmptyRoutineStartsNothing) {
  Probe& probe = AddProbe();
  // A default-made Routine holds no coroutine. Starting one is allowed and gives a handle that is
  // not running, just like a default-made handle.
  EXPECT_FALSE(Runner().Start(probe, Routine()).IsRunning());
  EXPECT_FALSE(RoutineHandle().IsRunning());
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

// Only the reference is stored in the coroutine's frame, so the caller has to keep the wait object
// alive while the routine is suspended on it.
Routine ResumeFrameAfter(const WaitForSeconds& wait, int64_t* resumedAt) {
  co_await wait;
  *resumedAt = Time::FrameCount();
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheExactFrame) {
  struct Case {
    float seconds;
    float timeScale;
    int64_t frames;  // after the frame it began in
  };
  // The counts follow from 60 frames a second: 1.5 * 60 = 90, and at time scale 2 each frame
  // counts double, giving 45. A wait that ends between two frames resumes on the later one, so
  // 0.001 * 60 = 0.06 becomes 1.
  const Case cases[] = {
      {0.0f, 1.0f, 1},  // never in the frame it began
      {-1.0f, 1.0f, 1},   {0.001f, 1.0f, 1},
      {0.05f, 1.0f, 3},                        // 0.05f is a hair over 3 frames: the slack keeps it on 3
      {1.5f, 1.0f, 90},   {0.667f, 1.0f, 41},  // 40.02 frames
      {1.333f, 1.0f, 80},                      // 79.98 frames
      {1.5f, 2.0f, 45},                        // scaled time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at time scale " << c.timeScale);
    World world;
    Time::SetTimeScale(c.timeScale);
    // The timer starts in a later frame than the first, so a wait measured from the start of the
    // world instead of from its own start would resume too early.
    world.Step(3);
    const WaitForSeconds wait{c.seconds};
    int64_t startedAt = -1;
    int64_t resumedAt = -1;
    Probe& probe = world.GetScene().CreateGameObject("timer").AddComponent<Probe>();
    probe.onUpdate = [&](Probe& self) {
      // onUpdate is called in every frame, so this lets the routine start just once, in the first
      // update that the probe receives.
      if (startedAt >= 0) return;
      startedAt = Time::FrameCount();
      self.StartRoutine(ResumeFrameAfter(wait, &resumedAt));
    };
    // The longest case needs 90 frames. With the limit of 200, a wait that does not resume leaves
    // resumedAt at -1, and the comparison fails instead of the loop running on without end.
    for (int i = 0; i < 200 && resumedAt < 0; ++i) world.Step();
    EXPECT_EQ(resumedAt - startedAt, c.frames);
  }
}

// A wait object shared by many routines and awaited by reference.
const WaitForSeconds kSharedWait{0.1f};

Routine WaitShared(Trace* trace) {
  co_await kSharedWait;
  Note(trace, "shared");
}

TEST_F(RoutineTest, SharedStaticWaitIsAwaitedByReference) {
  Probe& probe = AddProbe();
  probe.StartRoutine(WaitShared(&trace_));
  probe.StartRoutine(WaitShared(&trace_));
  world_.Step(6);
  // 0.1 s is 6 frames at 60 a second. Both routines wait on the same object at once and both
  // resume on time, so neither disturbs the other's count.
  EXPECT_EQ(trace_, (Trace{"shared 6", "shared 6"}));
}

// Passes through each kind of frame wait in turn, including the changes from one phase to the
// other.
Routine FrameWaits(Trace* trace) {
  Note(trace, "start");
  co_await WaitForNextFrame{};
  Note(trace, "next");
  co_await WaitForEndOfFrame{};
  Note(trace, "end");
  co_await WaitForEndOfFrame{};  // awaited in the end-of-frame phase: the next frame's
  Note(trace, "end");
  co_await WaitForNextFrame{};
  Note(trace, "next");
  co_await WaitForSeconds{0.0f};
  Note(trace, "zero");
}

TEST_F(RoutineTest, FrameWaitsKeepTheirPlaceAroundUpdate) {
  Probe& probe = AddProbe();
  probe.onUpdate = [this](Probe& self) {
    Note(&trace_, "update");
    // Starting from the update of frame 1 puts "start 1" directly after "update 1", and the
    // next-frame wait then skips the routine pass of that same frame.
    if (Time::FrameCount() == 1) self.StartRoutine(FrameWaits(&trace_));
  };
  world_.Step(6);
  // Within a frame the order is update, next-frame waits, end-of-frame waits, as frame 2 shows.
  // The wait of zero seconds begins in frame 4 and resumes in frame 5, since even an elapsed wait
  // does not resume in the frame where it began.
  EXPECT_EQ(trace_, (Trace{"update 1", "start 1", "update 2", "next 2", "end 2", "update 3", "end 3", "update 4",
                           "next 4", "update 5", "zero 5", "update 6"}));
}

Routine EndOfFrameOnce(Trace* trace) {
  co_await WaitForEndOfFrame{};
  Note(trace, "end");
}

TEST_F(RoutineTest, EndOfFrameWaitStartedBeforeTheFirstFrameResumesInIt) {
  Probe& probe = AddProbe();
  probe.onUpdate = [this](Probe&) { Note(&trace_, "update"); };
  // Started before any frame, so the first end-of-frame pass to come is that of frame 1. The extra
  // step shows that the wait does not fire again.
  probe.StartRoutine(EndOfFrameOnce(&trace_));
  world_.Step(2);
  EXPECT_EQ(trace_, (Trace{"update 1", "end 1", "update 2"}));
}

Routine EndOfFrameTwice(Trace* trace) {
  Note(trace, "started in the end-of-frame pass");
  co_await WaitForEndOfFrame{};
  Note(trace, "end");
}

// The second routine is started from within the pass that resumed this one. It runs to its wait at
// once, still in frame 1, while that pass is under way; if the pass also picked up new waits, the
// trace would read "end 1".
Routine EndOfFrameThenStarts(Trace* trace, Probe* owner) {
  co_await WaitForEndOfFrame{};
  owner->StartRoutine(EndOfFrameTwice(trace));
}

TEST_F(RoutineTest, EndOfFrameWaitBegunInTheEndOfFramePassIsTheNextFrames) {
  Probe& probe = AddProbe();
  probe.StartRoutine(EndOfFrameThenStarts(&trace_, &probe));
  world_.Step(3);
  EXPECT_EQ(trace_, (Trace{"started in the end-of-frame pass 1", "end 2"}));
}

// With frames at 0 the loop is skipped and the coroutine ends without suspending, which the tests
// use to get a routine that is over as soon as it starts.
Routine Child(Trace* trace, int frames) {
  Note(trace, "child begins");
  for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
  Note(trace, "child ends");
}

Routine Parent(Trace* trace, int childFrames) {
  Note(trace, "parent begins");
  co_await Child(trace, childFrames);
  Note(trace, "parent goes on");
}

TEST_F(RoutineTest, AwaitedRoutineStartsOnTheSameOwnerAndHandsBackWhenItEnds) {
  Probe& probe = AddProbe();
  probe.StartRoutine(Parent(&trace_, 2));
  EXPECT_EQ(trace_, (Trace{"parent begins 0", "child begins 0"}));
  // The awaited child is a routine in its own right, so a parent waiting for it counts as running
  // too.
  EXPECT_EQ(Runner().GetRunningCount(), 2u);

  world_.Step(2);
  // The child's two waits end in frame 2, and the parent goes on in that same frame instead of one
  // frame later.
  EXPECT_EQ(trace_, (Trace{"parent begins 0", "child begins 0", "child ends 2", "parent goes on 2"}));
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
  Probe& probe = AddProbe();
  probe.StartRoutine(Parent(&trace_, 0));
  // Everything happens inside StartRoutine: the child is over before the parent would have to
  // suspend, so all four entries carry frame 0.
  EXPECT_EQ(trace_, (Trace{"parent begins 0", "child begins 0", "child ends 0", "parent goes on 0"}));
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

TEST_F(RoutineTest, ChildEndsWithTheSharedOwner) {
  Probe& probe = AddProbe();
  probe.StartRoutine(Parent(&trace_, 10));
  world_.Step();
  probe.SetEnabled(false);
  // The child would need 10 frames to end. One has passed, so 12 more are enough for a surviving
  // child or parent to leave an entry in the trace.
  world_.Step(12);
  EXPECT_EQ(trace_, (Trace{"parent begins 0", "child begins 0"}));
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

// The handle is taken by value, so the copy in the coroutine's frame stays valid after the
// caller's handle is gone.
Routine AwaitHandle(Trace* trace, RoutineHandle other) {
  co_await other;
  Note(trace, "other ended");
}

TEST_F(RoutineTest, HandleWaitResumesWhenThatRoutineEnds) {
  struct Case {
    const char* name;
    int childFrames;
    bool stopInUpdateOf3;
    std::string expectedLast;
  };
  const Case cases[] = {
      {"runs to its end", 2, false, "other ended 2"},
      {"is stopped from an update", 100, true, "other ended 3"},
      {"had already ended", 0, false, "other ended 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Trace trace;
    Probe& waiter = world.GetScene().CreateGameObject("waiter").AddComponent<Probe>();
    Probe& worker = world.GetScene().CreateGameObject("worker").AddComponent<Probe>();
    // The worker's routine has to start first, because the waiter needs its handle. With
    // childFrames at 0 it has ended before the waiter even begins, which covers waiting on a
    // finished routine.
    const RoutineHandle child = worker.StartRoutine(Child(&trace, c.childFrames));
    waiter.StartRoutine(AwaitHandle(&trace, child));
    worker.onUpdate = [&](Probe& self) {
      // Updates come before the routine pass, so a stop asked for here lets the waiter resume
      // within frame 3. The child itself is cut off and does not write "child ends".
      if (c.stopInUpdateOf3 && Time::FrameCount() == 3) self.StopRoutine(child);
    };
    world.Step(5);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), c.expectedLast);
    // The waiter must be resumed exactly once, although the world steps on after the awaited
    // routine has ended.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), c.expectedLast), 1);
  }
}

// The loop has no exit, so the Sentinel sets its flag only when the suspended frame is destroyed
// from outside. The resume count shows how long the routine was kept going.
Routine Forever(bool* destroyed, int* resumes) {
  Sentinel sentinel{destroyed};
  for (;;) {
    co_await WaitForNextFrame{};
    ++*resumes;
  }
}

TEST_F(RoutineTest, RoutineEndsWithItsOwnerAndItsLocalsAreDestroyed) {
  struct Case {
    const char* name;
    std::function<void(World&, Probe&, const RoutineHandle&)> end;
    int resumesAfter;  // in the frame after the end is asked for
  };
  const Case cases[] = {
      {"behaviour disabled", [](World&, Probe& p, const RoutineHandle&) { p.SetEnabled(false); }, 0},
      {"object deactivated", [](World&, Probe& p, const RoutineHandle&) { p.GetGameObject().SetActive(false); }, 0},
      {"parent deactivated",
       [](World&, Probe& p, const RoutineHandle&) { p.GetGameObject().GetParent()->SetActive(false); }, 0},
      {"object destroyed now",
       [](World& w, Probe& p, const RoutineHandle&) { w.GetScene().DestroyNow(p.GetGameObject()); }, 0},
      {"component destroyed now", [](World& w, Probe& p, const RoutineHandle&) { w.GetScene().DestroyNow(p); }, 0},
      // Alive until the end of the frame, so its routine phase still runs.
      {"object destroyed at frame end",
       [](World& w, Probe& p, const RoutineHandle&) { w.GetScene().Destroy(p.GetGameObject()); }, 1},
      {"stopped by handle", [](World&, Probe& p, const RoutineHandle& h) { p.StopRoutine(h); }, 0},
      {"all stopped", [](World&, Probe& p, const RoutineHandle&) { p.StopAllRoutines(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Before the world: the bystander's routine is still running when the world ends, and its Sentinel writes its
    // flag then. Locals end in the reverse order of their construction, so a flag declared after the world would
    // be out of its lifetime by that time (clang's AddressSanitizer reports it; GCC's poisons a block's scalars only
    // after every destructor of the block has run, and misses it).
    bool destroyed = false;
    bool bystanderDestroyed = false;
    int resumes = 0;
    int bystanderResumes = 0;
    World world;
    GameObject& parent = world.GetScene().CreateGameObject("parent");
    GameObject& child = world.GetScene().CreateGameObject("child", &parent.GetTransform());
    Probe& probe = child.AddComponent<Probe>();
    Probe& bystander = world.GetScene().CreateGameObject("bystander").AddComponent<Probe>();
    const RoutineHandle handle = probe.StartRoutine(Forever(&destroyed, &resumes));
    bystander.StartRoutine(Forever(&bystanderDestroyed, &bystanderResumes));
    world.Step(2);
    ASSERT_EQ(resumes, 2);

    c.end(world, probe, handle);
    // Three more frames leave the bystander at 2 + 3 = 5 resumes. The ended routine stays at 2, or
    // reaches 3 when its object lives on until the end of the next frame.
    world.Step(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(resumes, 2 + c.resumesAfter);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(bystanderDestroyed);
    EXPECT_EQ(bystanderResumes, 5);
    // The one routine left is the bystander's, so ending the other did not touch routines of a
    // different owner.
    EXPECT_EQ(world.GetScene().GetRoutines().GetRunningCount(), 1u);
  }
}

TEST_F(RoutineTest, RoutinesEndWithTheWorld) {
  bool destroyed = false;
  int resumes = 0;
  {
    // The inner block destroys the world while the routine is still suspended, and the flag
    // declared outside it can be read afterwards.
    World world;
    world.GetScene().CreateGameObject("a").AddComponent<Probe>().StartRoutine(Forever(&destroyed, &resumes));
    world.Step();
  }
  EXPECT_TRUE(destroyed);
}

// The routine asks for its own end mid-step: the step runs on to its next wait, and the routine is never resumed.
Routine EndsItself(Trace* trace, bool* destroyed, std::function<void(Probe&)> end, Probe* owner, bool waitFirst) {
  Sentinel sentinel{destroyed};
  if (waitFirst) co_await WaitForNextFrame{};
  Note(trace, "asks");
  // This call may destroy the owner at once, so nothing after it may use the pointer. The
  // routine's own frame, with end and the Sentinel in it, has to survive until the step is
  // finished.
  end(*owner);
  Note(trace, "finishes the step");
  co_await Child(trace, 1);  // must not start: its owner is ending it
  Note(trace, "resumed");
}

TEST_F(RoutineTest, RoutineEndingItselfFinishesTheStepAndIsNeverResumed) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> end;
  };
  const Case cases[] = {
      {"stops all its owner's routines", [](Probe& p) { p.StopAllRoutines(); }},
      {"disables its owner", [](Probe& p) { p.SetEnabled(false); }},
      {"deactivates its object", [](Probe& p) { p.GetGameObject().SetActive(false); }},
      {"destroys its object now", [](Probe& p) { p.GetScene().DestroyNow(p.GetGameObject()); }},
  };
  for (const Case& c : cases) {
    // The first step runs inside the StartRoutine call and a later one inside the runner's pass,
    // so the request to end arrives with a different caller waiting below it.
    for (const bool waitFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (waitFirst ? " in a later step" : " in its first step"));
      World world;
      Trace trace;
      bool destroyed = false;
      Probe& probe = world.GetScene().CreateGameObject("self").AddComponent<Probe>();
      const RoutineHandle handle = probe.StartRoutine(EndsItself(&trace, &destroyed, c.end, &probe, waitFirst));
      world.Step(3);
      const std::string frame = waitFirst ? " 1" : " 0";
      // The trace stops at the end of the step. A child that had been started would have added
      // "child begins", and a resumed routine would have added "resumed".
      EXPECT_EQ(trace, (Trace{"asks" + frame, "finishes the step" + frame}));
      EXPECT_TRUE(destroyed);
      EXPECT_FALSE(handle.IsRunning());
      EXPECT_EQ(world.GetScene().GetRoutines().GetRunningCount(), 0u);
    }
  }
}

// The exception leaves the coroutine either in its first step, inside StartRoutine, or in a later
// one resumed by the world. The Sentinel shows that unwinding or destroying the frame cleans up
// its locals both ways.
Routine Throws(bool* destroyed, bool waitFirst) {
  Sentinel sentinel{destroyed};
  if (waitFirst) co_await WaitForNextFrame{};
  throw std::runtime_error("stage list is empty");
}

// Using an unset Ref throws, and the routine does not catch it, so the failure reaches the runner
// in frame 1.
Routine DereferencesEmpty() {
  co_await WaitForNextFrame{};
  Ref<GameObject> missing;
  missing->SetActive(true);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndsAndTheGameGoesOn) {
  for (const bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "in a later step" : "in its first step");
    // Created before the world and so destroyed after it, which keeps the capture in place for the
    // world's whole life.
    LogCapture capture;
    World world;
    Trace trace;
    bool destroyed = false;
    Level& level = world.GetScene().CreateGameObject("Level 0").AddComponent<Level>();
    const RoutineHandle handle = level.StartRoutine(Throws(&destroyed, waitFirst));
    // A second routine on the same owner shows that an exception ends just the routine that threw
    // it. This one still runs to its end in frame 1.
    level.StartRoutine(Steps(&trace));
    world.Step(2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Routine of Level on \"Level 0\" threw: stage list is empty"), 1);
    // Counts errors of any text, so the failure is logged once and brings no further errors with
    // it.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(trace, (Trace{"first 0", "second 1"}));
  }
}

TEST_F(RoutineTest, EmptyReferenceInARoutineIsLoggedLikeAnyFailure) {
  LogCapture capture;
  Level& level = world_.GetScene().CreateGameObject("Level 2").AddComponent<Level>();
  level.StartRoutine(DereferencesEmpty());
  world_.Step();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Routine of Level on \"Level 2\" threw: the reference is not set"), 1);
  EXPECT_EQ(Runner().GetRunningCount(), 0u);
}

// The name and the callback are taken by value because the routine uses them long after the
// caller's temporaries are gone. An empty callback, as made from nullptr, is skipped.
Routine Every(Trace* trace, std::string name, std::function<void()> onResume) {
  for (;;) {
    co_await WaitForNextFrame{};
    Note(trace, name);
    if (onResume) onResume();
  }
}

// Checks that the runner's pass copes with its set of routines changing while it walks through
// them. The probes start their routines in the order first, stopped, doomed, last, so the changes
// made by the first affect routines still due in the same pass.
TEST_F(RoutineTest, PassToleratesStartsStopsAndDeathsInsideIt) {
  Probe& first = AddProbe("first");
  Probe& stopped = AddProbe("stopped");
  Probe& doomed = AddProbe("doomed");
  Probe& last = AddProbe("last");
  RoutineHandle stoppedHandle;
  bool done = false;
  // The callback holds stoppedHandle by reference, since the handle is assigned only after this
  // routine has started. That is in time, because Every waits a frame before it calls back. The
  // done flag limits the changes to frame 1.
  first.StartRoutine(Every(&trace_, "first", [&] {
    if (done) return;
    done = true;
    first.StopRoutine(stoppedHandle);
    world_.GetScene().DestroyNow(doomed.GetGameObject());
    first.StartRoutine(Every(&trace_, "started", nullptr));
  }));
  stoppedHandle = stopped.StartRoutine(Every(&trace_, "stopped", nullptr));
  doomed.StartRoutine(Every(&trace_, "doomed", nullptr));
  last.StartRoutine(Every(&trace_, "last", nullptr));

  world_.Step(2);
  // Neither "stopped" nor "doomed" appears, not even in frame 1, where both were still to come.
  // "started" begins during that pass, waits for frame 2 and runs after the older routines. That
  // leaves three running: first, last and started.
  EXPECT_EQ(trace_, (Trace{"first 1", "last 1", "first 2", "last 2", "started 2"}));
  EXPECT_EQ(Runner().GetRunningCount(), 3u);
}

}  // namespace
}  // namespace sw
