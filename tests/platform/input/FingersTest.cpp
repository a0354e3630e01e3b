/*
 * Plays scripted touches and mouse input through a test world, one frame at a time, and checks the
 * down, update and up callbacks of Fingers and the handles that keep them subscribed. A test
 * queues events on the script by frame number, subscribes, then steps the world; callbacks run
 * during the step and mostly append to a shared journal that is compared as text. Frames count the
 * world's steps from 1, so the position of a check in a test decides which queued events it sees.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Fingers.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptInputSource.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// The number printed is the finger's index, a slot that gets reused, and not the id the script
// gives: touches 5 and 9 below both read as 0.
std::string Describe(const char* kind, const Finger& f) {
  std::ostringstream out;
  out << kind << " " << f.index << " (" << f.screenPosition.x << ", " << f.screenPosition.y << ")";
  return out.str();
}

class FingersTest : public ::testing::Test {
 protected:
  // Subscribes a journal to all three events.
  void Follow() {
    subscriptions.push_back(Fingers::OnDown([this](const Finger& f) { journal.push_back(Describe("down", f)); }));
    subscriptions.push_back(Fingers::OnUpdate([this](const Finger& f) { journal.push_back(Describe("update", f)); }));
    subscriptions.push_back(Fingers::OnUp([this](const Finger& f) { journal.push_back(Describe("up", f)); }));
  }
  // The journal of the next frame.
  std::vector<std::string> Frame() {
    // Clearing comes before the step, so anything raised between two calls is dropped and the
    // result belongs to this step alone.
    journal.clear();
    world.Step();
    return journal;
  }

  // Members are destroyed in reverse order: the subscriptions go first, while the journal their
  // callbacks write to and the world still exist.
  TestWorld world;
  ScriptInputSource& script = world->GetInput().SetSource(std::make_unique<ScriptInputSource>());
  std::vector<std::string> journal;
  std::vector<FingerSubscription> subscriptions;
};

using Journal = std::vector<std::string>;

TEST_F(FingersTest, EventsComeInOrderWithPositionsAcrossSeveralFingers) {
  Follow();
  script.At(1).TouchDown(5, {100, 100});
  script.At(2).TouchDown(8, {200, 200}).TouchMove(5, {110, 100});
  // Lifting touch 5 frees index 0 for touch 9 at frame 5, whose own lift frees it for touch 3 at
  // frame 6. Touch 8 holds index 1 throughout.
  script.At(4).TouchUp(5, {120, 100}).TouchMove(8, {210, 200});
  script.At(5).TouchDown(9, {300, 300}).TouchUp(9);
  script.At(6).TouchDown(3, {400, 400});
  // A cancel reaches subscribers as an up, at the last position (210, 200).
  script.At(7).TouchCancel(8);

  EXPECT_EQ(Frame(), (Journal{"down 0 (100, 100)", "update 0 (100, 100)"}));
  EXPECT_EQ(Frame(), (Journal{"down 1 (200, 200)", "update 0 (110, 100)", "update 1 (200, 200)"}));
  EXPECT_EQ(Frame(), (Journal{"update 0 (110, 100)", "update 1 (200, 200)"})) << "held still, still updated";
  EXPECT_EQ(Frame(), (Journal{"up 0 (120, 100)", "update 1 (210, 200)"}));
  EXPECT_EQ(Frame(), (Journal{"down 0 (300, 300)", "up 0 (300, 300)", "update 1 (210, 200)"}))
      << "a tap within one frame is a down and an up";
  EXPECT_EQ(Frame(), (Journal{"down 0 (400, 400)", "update 1 (210, 200)", "update 0 (400, 400)"}))
      << "the lowest free index, and updates in the order the fingers went down";
  EXPECT_EQ(Frame(), (Journal{"up 1 (210, 200)", "update 0 (400, 400)"}));
}

TEST_F(FingersTest, FingersCarryTheirStartDeltaAndAge) {
  std::vector<Finger> ups;
  FingerSubscription up = Fingers::OnUp([&](const Finger& f) { ups.push_back(f); });
  script.At(1).TouchDown(0, {10, 20});
  script.At(2).TouchMove(0, {15, 20});
  // The finger rested at (15, 20) in frame 3, so lifting at (25, 30) gives a delta of (10, 10).
  // Down at frame 1 and up at frame 4 makes an age of three steps of 1/60 s.
  script.At(4).TouchUp(0, {25, 30});
  world.Step(4);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].startScreenPosition, glm::vec2(10, 20));
  EXPECT_EQ(ups[0].screenDelta, glm::vec2(10, 10)) << "since the update of frame 3";
  EXPECT_NEAR(ups[0].age, 3.0f / 60.0f, 1e-6f);
  EXPECT_TRUE(Fingers::GetFingers().empty());
}

TEST_F(FingersTest, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
  FingerSubscription first = Fingers::OnDown([&](const Finger&) { journal.push_back("first"); });
  FingerSubscription thrower = Fingers::OnDown([&](const Finger&) -> void { throw std::runtime_error("no hand"); });
  FingerSubscription last = Fingers::OnDown([&](const Finger&) { journal.push_back("last"); });
  script.At(1).TouchDown(0, {1, 1});
  EXPECT_EQ(Frame(), (Journal{"first", "last"}));
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Fingers.OnDown subscriber threw: no hand"), 1);
}

TEST_F(FingersTest, SubscribingAndRemovingInsideACallbackIsSafe) {
  // Both handles are declared ahead of the first callback, which captures them by reference and
  // changes them while it runs.
  FingerSubscription late;
  FingerSubscription second;
  FingerSubscription first = Fingers::OnUpdate([&](const Finger&) {
    journal.push_back("first");
    second.Remove();  // runs no more, from this very event on
    if (!late.IsActive()) late = Fingers::OnUpdate([&](const Finger&) { journal.push_back("late"); });
    first.Remove();  // its own subscription, while it runs
  });
  second = Fingers::OnUpdate([&](const Finger&) { journal.push_back("second"); });
  script.At(1).TouchDown(0, {1, 1});
  EXPECT_EQ(Frame(), (Journal{"first"})) << "a new subscriber hears from the next event";
  EXPECT_EQ(Frame(), (Journal{"late"}));
  EXPECT_FALSE(first.IsActive());
  // Three subscriptions were made and two removed, so the one left is the late one.
  EXPECT_EQ(world->GetInput().GetFingerEvents().GetSubscriberCount(FingerEventKind::Update), 1);
}

TEST_F(FingersTest, ASubscriptionEndsWithItsHandleAndMayOutliveTheWorld) {
  script.At(1).TouchDown(0, {1, 1});
  {
    // This handle dies at the closing brace, before a frame has run, so the touch queued for frame
    // 1 finds no such subscriber.
    FingerSubscription scoped = Fingers::OnDown([&](const Finger&) { journal.push_back("scoped"); });
  }
  FingerSubscription moved = Fingers::OnDown([&](const Finger&) { journal.push_back("moved"); });
  FingerSubscription kept = std::move(moved);
  EXPECT_FALSE(moved.IsActive());
  EXPECT_EQ(Frame(), (Journal{"moved"}));

  // Held through a pointer so that the handle can be removed and destroyed explicitly after its
  // world is gone.
  auto outliving = std::make_unique<FingerSubscription>();
  {
    // While this world exists the static Fingers calls go to it, so its end deactivates the
    // handle. Afterwards they reach the outer world again, whose log receives the empty callback
    // error below.
    TestWorld inner;
    *outliving = Fingers::OnUp([](const Finger&) {});
    EXPECT_TRUE(outliving->IsActive());
  }
  EXPECT_FALSE(outliving->IsActive());
  outliving->Remove();
  outliving.reset();

  FingerSubscription nothing = Fingers::OnDown(nullptr);
  EXPECT_FALSE(nothing.IsActive());
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "Fingers.OnDown: the callback is empty"));
}

TEST_F(FingersTest, TheMouseIsAFingerOnlyWhenSimulating) {
  Follow();
  // The pointer ends at 50 + 5 = 55. The whole click falls in frame 1, before simulation is on, so
  // it makes no finger.
  script.At(1).MouseAt({50, 60}).MouseDown(0).MouseMove({5, 0}).MouseUp(0);
  script.At(2).MouseDown(0);
  script.At(3).MouseMove({0, 10});
  // Simulation is off again before frame 4, so this release at frame 5 raises no second up.
  script.At(5).MouseUp(0);
  EXPECT_EQ(Frame(), Journal{});

  Fingers::SetSimulateFingersWithMouse(true);
  EXPECT_EQ(Frame(), (Journal{"down 0 (55, 60)", "update 0 (55, 60)"}));
  EXPECT_EQ(Frame(), (Journal{"update 0 (55, 70)"}));
  ASSERT_EQ(Fingers::GetFingers().size(), 1u);
  EXPECT_EQ(Fingers::GetFingers()[0].fingerId, Finger::kMouseFingerId);
  EXPECT_EQ(world->GetInput().GetTouches().size(), 0u) << "the simulated finger is no touch";

  Fingers::SetSimulateFingersWithMouse(false);
  EXPECT_EQ(Frame(), (Journal{"up 0 (55, 70)"})) << "turning it off lifts the mouse finger";
  EXPECT_EQ(Frame(), Journal{});
}

TEST_F(FingersTest, TheMouseFingerIsDownFromTheFirstButtonPressedToTheLastReleased) {
  Follow();
  Fingers::SetSimulateFingersWithMouse(true);
  script.At(1).MouseAt({10, 20}).MouseDown(1);
  script.At(2).MouseDown(0);
  // Button 0 is still held here, so the finger carries on and its up waits for frame 4.
  script.At(3).MouseUp(1);
  script.At(4).MouseUp(0);
  EXPECT_EQ(Frame(), (Journal{"down 0 (10, 20)", "update 0 (10, 20)"})) << "a right click is a tap too";
  EXPECT_EQ(Frame(), (Journal{"update 0 (10, 20)"})) << "one finger for the whole mouse";
  EXPECT_EQ(Frame(), (Journal{"update 0 (10, 20)"}));
  EXPECT_EQ(Frame(), (Journal{"up 0 (10, 20)"}));
}

}  // namespace
}  // namespace sw::test
