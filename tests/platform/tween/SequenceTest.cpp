/*
 * Checks sequences, which run tweens one after another on the world's frame clock. Tweens are
 * created through the Tweens facade, handed to a Sequence with Append, and moved on by world.Step.
 * Once appended, a tween waits for its turn and takes its start value only then. A sequence
 * completes with its last tween; if one of them is killed or loses its target, the whole sequence
 * ends without callbacks. Timings assume 60 frames a second, so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace sw::test {
namespace {

class TweenSequenceTest : public TweenFixture {};

TEST_F(TweenSequenceTest, RunsItsTweensInTurnEachFromWhereThePreviousLeft) {
  Transform& box = Make("box");
  std::vector<std::string> journal;
  // Builds a callback that records its label with the frame it ran in, so one journal shows both
  // order and timing.
  const auto note = [&](const char* what) {
    return [&journal, what, this] { journal.push_back(what + std::to_string(Frame())); };
  };
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::LocalMoveTo(box, {1, 0, 0}, 0.5f).OnComplete(note("first@")))
      .Append(Tweens::LocalMoveTo(box, {1, 2, 0}, 0.5f).OnComplete(note("second@")))
      .OnComplete(note("sequence@"));

  // Halfway through the first tween's 30 frames. Had the second been running too, y would have
  // left zero.
  world.Step(15);
  EXPECT_TRUE(Near(box.GetLocalPosition(), {0.5f, 0, 0})) << "the second does not run on its own";
  // Frame 45, halfway through the second tween: x stays at 1 and y is half of 2.
  world.Step(30);
  EXPECT_TRUE(Near(box.GetLocalPosition(), {1, 1, 0})) << "the second starts where the first ended";
  EXPECT_TRUE(sequence.IsActive());
  world.Step(15);
  EXPECT_EQ(box.GetLocalPosition(), glm::vec3(1, 2, 0));
  EXPECT_FALSE(sequence.IsActive());
  // Extra frames after the end would expose a callback that ran twice.
  world.Step(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"first@30", "second@60", "sequence@60"}));
}

// The durations add up to 0.2534 + 0.1 + 0.1534 = 0.5068 s, or 30.4 frames, so completion falls in
// frame 31. Dropping the leftover of the first tween would push it to 32.
TEST_F(TweenSequenceTest, TimeLeftOverWhenOneEndsGoesToTheNext) {
  Transform& box = Make("box");
  int64_t completedIn = -1;
  // 15.2 frames each: run back to back on the frame boundaries they would take 32 frames, on the clock 31.
  Tweens::NewSequence()
      .Append(Tweens::ScaleTo(box, glm::vec3(2), 0.2534f))
      .Append(Tweens::ScaleTo(box, glm::vec3(3), 0.1534f).SetDelay(0.1f))
      .OnComplete([&] { completedIn = Frame(); });
  world.Step(16);
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(2));
  // Frame 21 is at 0.35 s, just before the delay ends at 0.3534 s.
  world.Step(5);
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(2)) << "the second one's delay";
  // Frame 30 is at 0.5 s, still short of 0.5068 s.
  world.Step(9);
  EXPECT_EQ(completedIn, -1);
  world.Step();
  EXPECT_EQ(completedIn, 31);
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(3));
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesAtItsFirstAdvance) {
  int completions = 0;
  // Creation alone doesn't complete it; the callback waits for a step and then runs once, even
  // over three frames.
  const Sequence sequence = Tweens::NewSequence().OnComplete([&] { ++completions; });
  EXPECT_TRUE(sequence.IsActive());
  world.Step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sequence.IsActive());
}

// Each case breaks the sequence in its own way while the first tween runs and the second waits.
// The outcome must be the same: no callback from either tween or the sequence, and nothing left in
// the runner.
TEST_F(TweenSequenceTest, EndsSilentlyWhenKilledOrWhenATweenInItCannotComplete) {
  struct Case {
    const char* name;
    std::function<void(Sequence&, Tween& first, Tween& second, Transform& a, Transform& b)> end;
  };
  const std::vector<Case> cases = {
      {"kill the sequence", [](Sequence& s, Tween&, Tween&, Transform&, Transform&) { s.Kill(); }},
      {"kill the running tween", [](Sequence&, Tween& first, Tween&, Transform&, Transform&) { first.Kill(); }},
      {"kill a waiting tween", [](Sequence&, Tween&, Tween& second, Transform&, Transform&) { second.Kill(); }},
      {"destroy the running tween's target",
       [this](Sequence&, Tween&, Tween&, Transform& a, Transform&) { scene.DestroyNow(a.GetGameObject()); }},
      {"destroy a waiting tween's target",
       [this](Sequence&, Tween&, Tween&, Transform&, Transform& b) { scene.DestroyNow(b.GetGameObject()); }},
      {"kill every tween on the target",
       [](Sequence&, Tween&, Tween&, Transform&, Transform& b) { EXPECT_EQ(Tweens::Kill(b), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& a = Make("a");
    Transform& b = Make("b");
    // Some cases destroy a target, after which the plain references a and b must not be used. The
    // Refs test false then and guard the reads below.
    Ref<Transform> aRef = a;
    Ref<Transform> bRef = b;
    int callbacks = 0;
    Tween first = Tweens::ScaleTo(a, glm::vec3(2), 0.5f).OnComplete([&] { ++callbacks; });
    Tween second = Tweens::ScaleTo(b, glm::vec3(2), 0.5f).OnComplete([&] { ++callbacks; });
    Sequence sequence = Tweens::NewSequence().Append(first).Append(second).OnComplete([&] { ++callbacks; });
    world.Step(10);
    c.end(sequence, first, second, a, b);
    EXPECT_FALSE(sequence.IsActive());
    // Taken right after the ending, so the later comparison shows that the interrupted tween
    // stopped where it was.
    const glm::vec3 aScale = aRef ? a.GetLocalScale() : glm::vec3(0);
    // Longer than the 50 frames the sequence had left, so a tween that was still alive would have
    // finished and called back.
    world.Step(70);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    if (aRef) {
      EXPECT_EQ(a.GetLocalScale(), aScale);
    }
    if (bRef) {
      EXPECT_EQ(b.GetLocalScale(), glm::vec3(1)) << "the waiting tween never ran";
    }
    EXPECT_EQ(Runner().GetActiveCount(), 0);
  }
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(TweenSequenceTest, AThrowingSequenceCallbackIsLoggedAndTheOthersRun) {
  Transform& box = Make("box");
  bool secondRan = false;
  Tweens::NewSequence().Append(Tweens::ScaleTo(box, glm::vec3(2), 0.1f)).OnComplete([] {
    throw std::runtime_error("boom");
  });
  // Empty, so it completes at its first advance, while the throwing one needs 0.1 s, or 6 frames.
  // Ten steps cover both.
  Tweens::NewSequence().OnComplete([&] { secondRan = true; });
  world.Step(10);
  EXPECT_TRUE(secondRan);
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Sequence callback threw: boom"), 1);
  EXPECT_EQ(world.GetLog().Lines().size(), 1u);
}

// Catches only logic errors, the kind Append throws on misuse; another exception type would fail
// the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(TweenSequenceTest, AppendRefusesMisuseAndChangesNothing) {
  Transform& box = Make("box");
  Sequence sequence = Tweens::NewSequence();
  Tween queued = Tweens::ScaleTo(box, glm::vec3(2), 0.5f);
  sequence.Append(queued);
  Tween loose = Tweens::LocalMoveTo(box, {0, 1, 0}, 0.5f);
  // Advances loose once on its own, which is what makes appending it an error below.
  world.Step();
  EXPECT_EQ(ErrorOf([&] { sequence.Append(Tween()); }), "Sequence::Append: the tween handle is empty");
  EXPECT_EQ(ErrorOf([&] { Sequence().Append(Tweens::ScaleTo(Make("spare"), glm::vec3(3), 1.0f)); }),
            "Sequence::Append: the sequence handle is empty");
  EXPECT_EQ(ErrorOf([&] { Tweens::NewSequence().Append(queued); }),
            "Sequence::Append: the tween is already in a sequence");
  EXPECT_EQ(ErrorOf([&] { sequence.Append(loose); }),
            "Sequence::Append: the tween has already been advanced on its own");
  {
    // While it lives, the inner world serves the facades, so this tween is created in its runner
    // and not in the outer one.
    TestWorld other;
    Tween foreign = Tweens::ScaleTo(other.GetScene().CreateGameObject("far").GetTransform(), glm::vec3(2), 1.0f);
    EXPECT_EQ(ErrorOf([&] { sequence.Append(foreign); }), "Sequence::Append: the tween belongs to another world");
  }
  EXPECT_TRUE(loose.IsActive());
  EXPECT_TRUE(sequence.IsActive());
  // With the earlier step this makes 30 frames, 0.5 s. Both tweens finish on time, so the refused
  // calls disturbed neither the sequence nor the loose tween.
  world.Step(29);
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(2));
  EXPECT_EQ(box.GetLocalPosition(), glm::vec3(0, 1, 0));
  EXPECT_FALSE(sequence.IsActive());

  // What is appended to a sequence that is over never runs.
  Tween late = Tweens::ScaleTo(box, glm::vec3(5), 0.5f);
  // This is not an error: the call returns normally but ends the tween at once, so the scale stays
  // at 2.
  sequence.Append(late);
  EXPECT_FALSE(late.IsActive());
  world.Step(40);
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(2));
}

}  // namespace
}  // namespace sw::test
