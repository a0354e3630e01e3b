/*
 * Pins down the timing and life of tweens by counting frames. A test starts tweens on objects of
 * the fixture's scene, steps the world at 60 frames a second and reads the transforms, the handles
 * and the frame in which a callback ran. In a frame the updates come first and the tween phase
 * after them, where values advance and completion callbacks run. The later tests cover how tweens
 * end early, what callbacks may do, and which input is refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace sw::test {

SW_DEFINE_TYPE(TweenDriver, "Test.TweenDriver")

namespace {

class TweenTest : public TweenFixture {};

TEST(TweenEaseTest, EveryEaseRunsFromZeroToOne) {
  // The list is written out by hand, so a new ease is covered once it is added here.
  for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::OutQuad}) {
    EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_FLOAT_EQ(EaseOutQuad(0.5f), 0.75f);
  // The overshoot constant puts back-out's peak at 1.1, near t = 0.58.
  EXPECT_NEAR(EaseOutBack(0.58f), 1.1f, 1e-4f);
}

TEST_F(TweenTest, LinearScaleIsHalfwayAtHalfTimeAndExactAtTheEndOnItsFrame) {
  Transform& box = Make("box");
  box.SetLocalScale({1, 2, 0.5f});
  int64_t completedIn = -1;
  // Over 1 s the scale takes 60 advances: 30 give the midpoint (1.5, 3, 0.75), after 59 the tween
  // is still active, and the 60th sets the target exactly. The callback holds completedIn by
  // reference, so the variable has to outlive the tween.
  const Tween tween = Tweens::ScaleTo(box, {2, 4, 1}, 1.0f).OnComplete([&] { completedIn = Frame(); });

  world.Step(30);
  EXPECT_TRUE(Near(box.GetLocalScale(), {1.5f, 3, 0.75f}));
  world.Step(29);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completedIn, -1);
  world.Step();
  EXPECT_EQ(box.GetLocalScale(), glm::vec3(2, 4, 1));
  EXPECT_EQ(completedIn, 60);
  EXPECT_FALSE(tween.IsActive());
  world.Step(5);
  EXPECT_EQ(completedIn, 60) << "a callback runs once";
}

TEST_F(TweenTest, ATweenMadeInAnUpdateHasItsFirstAdvanceInThatFramesTweenPhase) {
  Transform& box = Make("box");
  auto& driver = box.GetGameObject().AddComponent<TweenDriver>();
  int64_t madeIn = -1;
  int64_t completedIn = -1;
  driver.onUpdate = [&] {
    // Limits the driver to one tween. It is made in frame 5's update and advanced in the same
    // frame, by 1/60 s of its 0.5 s, which is 1/30 of the way. The 30th advance therefore falls in
    // frame 34, not 35.
    if (Frame() != 5) return;
    madeIn = Frame();
    Tweens::LocalMoveTo(box, {1, 0, 0}, 0.5f).OnComplete([&] { completedIn = Frame(); });
  };
  world.Step(5);
  EXPECT_TRUE(Near(box.GetLocalPosition(), {1.0f / 30, 0, 0})) << "advanced by frame 5's delta already";
  world.Step(40);
  EXPECT_EQ(completedIn, madeIn + 29) << "the 30th advance";
}

TEST_F(TweenTest, TakesItsStartValueWhenItStartsToRunAfterItsDelay) {
  Transform& box = Make("box");
  int64_t completedIn = -1;
  Tweens::MoveTo(box, {0, 10, 0}, 0.5f).SetDelay(0.5f).OnComplete([&] { completedIn = Frame(); });
  box.SetPosition({0, 4, 0});
  world.Step(15);
  // Moved again while the delay is running. The tween starts at frame 30 from y = 2, so frame 45
  // shows 6, halfway to 10. A start value taken when the tween was made would give 5, and one
  // taken after the first move 7.
  box.SetPosition({0, 2, 0});
  world.Step(15);
  EXPECT_TRUE(Near(box.GetPosition(), {0, 2, 0})) << "still waiting";
  world.Step(15);
  EXPECT_TRUE(Near(box.GetPosition(), {0, 6, 0})) << "halfway from where the delay left it";
  world.Step(15);
  EXPECT_EQ(completedIn, 60);
  EXPECT_EQ(box.GetPosition(), glm::vec3(0, 10, 0));
}

TEST_F(TweenTest, BackOutOvershootsAndQuadOutLeadsLinear) {
  Transform& back = Make("back");
  Transform& quad = Make("quad");
  Transform& linear = Make("linear");
  Tweens::ScaleTo(back, glm::vec3(2), 1.0f).SetEase(Ease::OutBack);
  Tweens::ScaleTo(quad, glm::vec3(2), 1.0f).SetEase(Ease::OutQuad);
  Tweens::ScaleTo(linear, glm::vec3(2), 1.0f);
  float peak = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    world.Step();
    peak = std::max(peak, back.GetLocalScale().x);
    if (frame == 30) {
      EXPECT_TRUE(Near(quad.GetLocalScale(), glm::vec3(1.75f)));
      EXPECT_TRUE(Near(linear.GetLocalScale(), glm::vec3(1.5f)));
    }
  }
  // The scale runs from 1 to 2, so a peak of 1.1 in the ease shows as 2.1. The bound is a little
  // lower because the curve is sampled once a frame.
  EXPECT_GT(peak, 2.09f);
  EXPECT_EQ(back.GetLocalScale(), glm::vec3(2));
}

TEST_F(TweenTest, WorldTweensReachWorldTargetsUnderAMovedParent) {
  Transform& parent = Make("parent", {10, 0, 0});
  parent.SetRotation(AboutY(90));
  parent.SetLocalScale(glm::vec3(2));
  Transform& child = Make("child");
  child.SetParent(&parent);
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
  // World targets have to be converted through a parent that is moved, turned and scaled, hence
  // the looser tolerance; the local targets further down are compared exactly. The 30 steps finish
  // both tweens before the local ones start to drive the same child.
  Tweens::MoveTo(child, {1, 2, 3}, 0.5f);
  Tweens::RotateTo(child, turn, 0.5f);
  world.Step(30);
  EXPECT_TRUE(Near(child.GetPosition(), {1, 2, 3}, 1e-4f));
  EXPECT_LT(DegreesBetween(child.GetRotation(), turn), 0.01f);

  Tweens::LocalMoveTo(child, {1, 2, 3}, 0.5f);
  Tweens::LocalRotateTo(child, turn, 0.5f);
  world.Step(30);
  EXPECT_EQ(child.GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_LT(DegreesBetween(child.GetLocalRotation(), turn), 0.01f);
}

TEST_F(TweenTest, RotationTurnsTheShortWay) {
  struct Case {
    const char* name;
    bool local;
    glm::quat target;
  };
  // -q is the same turn as q, from the far side of the quaternion sphere.
  const std::vector<Case> cases = {
      {"world", false, AboutY(350)}, {"local", true, AboutY(350)}, {"negated target", false, -AboutY(350)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name);
    t.SetRotation(AboutY(10));
    if (c.local) {
      Tweens::LocalRotateTo(t, c.target, 1.0f);
    } else {
      Tweens::RotateTo(t, c.target, 1.0f);
    }
    float farthest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
      world.Step();
      // Going from 10° to 350° the short way covers 20° and passes 0° at frame 30; the long way
      // would pass 180° there. The start's dot product with AboutY(350) is negative and with its
      // negation positive, so the cases cover both signs.
      farthest = std::max(farthest, DegreesBetween(t.GetRotation(), glm::quat(1, 0, 0, 0)));
      if (frame == 30) {
        EXPECT_LT(DegreesBetween(t.GetRotation(), glm::quat(1, 0, 0, 0)), 0.01f) << "through 0°";
      }
    }
    EXPECT_LT(farthest, 10.01f) << "never nearer 180° than where it began";
    EXPECT_LT(DegreesBetween(t.GetRotation(), AboutY(350)), 0.01f);
  }
}

TEST_F(TweenTest, AKilledTweenNeverCallsBackAndStaysWhereItWas) {
  Transform& box = Make("box");
  Transform& other = Make("other");
  int callbacks = 0;
  Tween tween = Tweens::LocalMoveTo(box, {6, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
  Tweens::ScaleTo(other, glm::vec3(3), 1.0f).OnComplete([&] { ++callbacks; });
  Tweens::LocalMoveTo(other, glm::vec3(3), 1.0f).OnComplete([&] { ++callbacks; });
  world.Step(15);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  // Killing by transform ends both tweens on that object and returns how many there were.
  EXPECT_EQ(Tweens::Kill(other), 2);
  const glm::vec3 where = box.GetLocalPosition();
  const glm::vec3 otherScale = other.GetLocalScale();
  EXPECT_TRUE(Near(where, {1.5f, 0, 0}));
  world.Step(60);
  EXPECT_EQ(box.GetLocalPosition(), where);
  EXPECT_EQ(other.GetLocalScale(), otherScale);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Runner().GetActiveCount(), 0);
  tween.Kill();  // again, and on an ended tween: nothing
  // A handle whose tween has ended still accepts settings, but they have no effect: the callback
  // given here does not run.
  tween.SetEase(Ease::OutQuad).OnComplete([&] { ++callbacks; });
  world.Step();
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsWithoutAWord) {
  Transform& box = Make("box");
  Transform& gone = Make("gone");
  int callbacks = 0;
  const Tween running = Tweens::ScaleTo(box, glm::vec3(2), 1.0f).OnComplete([&] { ++callbacks; });
  scene.DestroyNow(gone.GetGameObject());
  // Starting a tween on an object already destroyed gives back an inactive handle instead of
  // throwing. The other route, an object destroyed while its tween runs, is checked below after
  // one more step.
  const Tween onTheDead = Tweens::ScaleTo(gone, glm::vec3(2), 1.0f).OnComplete([&] { ++callbacks; });
  EXPECT_FALSE(onTheDead.IsActive());
  world.Step(10);
  scene.Destroy(box.GetGameObject());
  world.Step();
  EXPECT_FALSE(running.IsActive());
  world.Step(60);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(world.GetLog().Empty());
  EXPECT_EQ(Runner().GetActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksThatThrowAreLoggedAndTheOthersRun) {
  std::vector<std::string> ran;
  for (const char* name : {"a", "b", "c"}) {
    Transform& t = Make(name);
    Tweens::ScaleTo(t, glm::vec3(2), 0.25f).OnComplete([&ran, name] {
      // The name is recorded before the throw, so "b" counts as run. All three tweens end in the
      // 15th step, and "c" comes after "b", which shows that the exception did not stop the
      // remaining callbacks.
      ran.push_back(name);
      if (std::string(name) == "b") throw std::runtime_error("boom");
    });
  }
  world.Step(15);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Transform.Tween.OnComplete on \"b\" threw: boom"), 1);
  EXPECT_EQ(world.GetLog().Lines().size(), 1u);
}

TEST_F(TweenTest, CallbacksMayStartKillAndDestroyFreely) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Transform& c = Make("c");
  Tween bTween = Tweens::LocalMoveTo(b, {0, 4, 0}, 1.0f);
  Tween self;
  int64_t againIn = -1;
  bool cCompleted = false;
  // Runs inside frame 30's tween phase and changes the set of tweens being worked on: it kills its
  // own and b's, destroys c, and starts another. The new tween first advances in frame 31, so a is
  // still exactly 2 after frame 30 and the second callback comes in frame 60. b stops at 2, half
  // of its 4.
  self = Tweens::ScaleTo(a, glm::vec3(2), 0.5f).OnComplete([&] {
    self.Kill();
    bTween.Kill();
    scene.DestroyNow(c.GetGameObject());
    Tweens::ScaleTo(a, glm::vec3(1), 0.5f).OnComplete([&] { againIn = Frame(); });
  });
  Tweens::ScaleTo(c, glm::vec3(2), 1.0f).OnComplete([&] { cCompleted = true; });
  world.Step(30);
  EXPECT_EQ(a.GetLocalScale(), glm::vec3(2)) << "the new tween waits for the next tween phase";
  EXPECT_TRUE(Near(b.GetLocalPosition(), {0, 2, 0}));
  world.Step(30);
  EXPECT_EQ(againIn, 60);
  EXPECT_EQ(a.GetLocalScale(), glm::vec3(1));
  EXPECT_TRUE(Near(b.GetLocalPosition(), {0, 2, 0}));
  EXPECT_FALSE(cCompleted);
  EXPECT_TRUE(world.GetLog().Empty());
}

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  // A call that does not throw gives this text, which matches none of the expected messages and so
  // fails the comparison.
  return "(no error)";
}

TEST_F(TweenTest, BadInputIsRefusedWithAClearErrorAndStartsNothing) {
  Transform& box = Make("box", {1, 1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::function<void()> call;
    std::string error;
  };
  // Cases without an option of their own use the default, as the last message shows with its
  // vibrato of 10. The active count and the 90 steps after the loop would reveal a tween that was
  // started before its input was checked.
  const std::vector<Case> cases = {
      {[&] {
         Tweens::MoveTo(box, {0, 0, 0}, -1.0f);
       },
       "MoveTo on \"box\": the duration must be a finite number of seconds, 0 or more, not -1"},
      {[&] {
         Tweens::ScaleTo(box, {1, 1, 1}, inf);
       },
       "ScaleTo on \"box\": the duration must be a finite number of seconds, 0 or more, not inf"},
      {[&] {
         Tweens::LocalMoveTo(box, {nan, 0, 0}, 1.0f);
       },
       "LocalMoveTo on \"box\": the position must be finite, not (nan, 0, 0)"},
      {[&] { Tweens::RotateTo(box, glm::quat(0, 0, 0, 0), 1.0f); },
       "RotateTo on \"box\": the rotation must be a finite, non-zero quaternion"},
      {[&] { Tweens::ShakePosition(box, 1.0f, glm::vec3(1), {.vibrato = 0}); },
       "ShakePosition on \"box\": the vibrato must be 1 or more, not 0"},
      {[&] { Tweens::ShakePosition(box, 1.0f, glm::vec3(1), {.randomness = 200.0f}); },
       "ShakePosition on \"box\": the randomness must be from 0 to 180 degrees, not 200"},
      {[&] { Tweens::ShakePosition(box, 1e6f, glm::vec3(1)); },
       "ShakePosition on \"box\": a shake of 1e+06 s at vibrato 10 is too long"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error);
  EXPECT_EQ(Runner().GetActiveCount(), 0);
  world.Step(90);
  EXPECT_EQ(box.GetPosition(), glm::vec3(1, 1, 1));

  Tween tween = Tweens::ScaleTo(box, {2, 2, 2}, 1.0f);
  // A refused setting leaves the tween as it was. It runs on without a delay and reaches 1.5 after
  // 30 steps, and from then on even a valid delay is refused.
  EXPECT_EQ(ErrorOf([&] { tween.SetDelay(-0.5f); }),
            "Tween::SetDelay: the delay must be a finite number of seconds, 0 or more, not -0.5");
  world.Step(30);
  EXPECT_TRUE(Near(box.GetLocalScale(), glm::vec3(1.5f))) << "the refused delay changed nothing";
  EXPECT_EQ(ErrorOf([&] { tween.SetDelay(1.0f); }), "Tween::SetDelay: the tween has already been advanced");
  EXPECT_TRUE(tween.IsActive());
}

}  // namespace
}  // namespace sw::test
