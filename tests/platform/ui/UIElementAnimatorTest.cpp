/*
 * Drives UIElementAnimator through its start state, instant and animated showing and hiding, and
 * interruption. MakePanel builds a panel whose hooks write into the journal, so the order of
 * events can be compared as a list while world.Step moves the animation on by frames. IsVisible
 * changes at the call to Show or Hide, whereas the object goes inactive only when the out
 * animation has finished.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIElementAnimator.h"
#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

class UIElementAnimatorTest : public UiFixture {
 protected:
  // An element whose four hook lists write into the journal.
  UIElementAnimator& MakePanel(UIAnimation in, UIAnimation out, bool startVisible = true) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    // A resting place away from zero shows whether an animation brings the element back to where
    // it stood or just to the origin.
    object.GetTransform().SetLocalPosition({0, 10, 0});
    // Kept in agreement with the start state set below, so a panel that starts hidden is also
    // inactive from the outset.
    object.SetActive(startVisible);
    UIElementAnimator& panel = object.AddComponent<UIElementAnimator>();
    panel.SetStartVisible(startVisible);
    panel.SetInAnimation(in);
    panel.SetOutAnimation(out);
    panel.onInAnimationStart.push_back([this] { journal.push_back("in start"); });
    panel.onInAnimationFinish.push_back([this] { journal.push_back("in finish"); });
    panel.onOutAnimationStart.push_back([this] { journal.push_back("out start"); });
    panel.onOutAnimationFinish.push_back([this] { journal.push_back("out finish"); });
    return panel;
  }

  std::vector<std::string> journal;
};

// The local position that MakePanel gives the panel; the two must stay equal.
const glm::vec3 kRest{0, 10, 0};
constexpr UIAnimation kNone{UIAnimationType::None, 0.25f, Ease::Linear};

TEST_F(UIElementAnimatorTest, StartStateComesFromDataAndHiddenElementsDeactivateThemselves) {
  // The first child leaves out every field and so tests the defaults. The children are fetched by
  // index below, so their order here matters.
  const auto t = Template::FromJson(Json::parse(R"({ "root": { "components": { "Canvas": {} }, "children": [
      { "name": "Shown", "components": { "UIElementAnimator": {} } },
      { "name": "Hidden", "components": { "UIElementAnimator": { "startVisible": false, "useBackdrop": true,
          "inAnimation": { "type": "SlideDown", "duration": 0.5, "ease": "OutBack" } } } } ] } })"),
                                    "panels.json", nullptr);
  GameObject& root = scene.Clone(*t);
  const UIElementAnimator& shown = *root.GetTransform().GetChild(0).GetGameObject().GetComponent<UIElementAnimator>();
  const UIElementAnimator& hidden = *root.GetTransform().GetChild(1).GetGameObject().GetComponent<UIElementAnimator>();
  EXPECT_TRUE(shown.IsVisible());
  EXPECT_TRUE(shown.GetGameObject().IsActiveSelf());
  EXPECT_FALSE(hidden.IsVisible());
  EXPECT_FALSE(hidden.GetGameObject().IsActiveSelf());
  EXPECT_TRUE(hidden.GetUseBackdrop());
  EXPECT_EQ(hidden.GetInAnimation().type, UIAnimationType::SlideDown);
  EXPECT_FLOAT_EQ(hidden.GetInAnimation().duration, 0.5f);
  EXPECT_EQ(hidden.GetInAnimation().ease, Ease::OutBack);

  try {
    // The reported path must reach down to the nested type field, not just name the component.
    Template::FromJson(Json::parse(R"({ "root": { "components": { "UIElementAnimator": {
        "outAnimation": { "type": "Spin" } } } } })"),
                       "bad.json", nullptr);
    ADD_FAILURE() << "expected a LoadError";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("UIElementAnimator.outAnimation.type"), std::string::npos) << e.what();
  }
}

TEST_F(UIElementAnimatorTest, InstantShowAndHideRunTheHooksInOrderAtOnce) {
  UIElementAnimator& panel = MakePanel(kNone, kNone, false);
  EXPECT_FALSE(panel.IsVisible());
  // Placed ahead of the journal's hook: if its exception ended the list, "in start" would be
  // missing below. It is logged as an error instead and the remaining hooks run.
  panel.onInAnimationStart.insert(panel.onInAnimationStart.begin(), [] { throw std::runtime_error("bad hook"); });

  // Passing true skips the animation, so the start and finish hooks both run before the call
  // returns.
  panel.Show(true);
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_TRUE(panel.GetGameObject().IsActiveInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"in start", "in finish"}));
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "bad hook"));
  panel.Show(true);
  EXPECT_EQ(journal.size(), 2u) << "showing a visible element does nothing";

  panel.Hide(true);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_FALSE(panel.GetGameObject().IsActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"in start", "in finish", "out start", "out finish"}));
  // Hiding an element that is already hidden runs no hooks, so the journal stays at four entries.
  panel.Hide();
  EXPECT_EQ(journal.size(), 4u);
}

// What one animation type should look like at its midpoint. The end states are the same for all
// the types, so the test states them itself.
struct AnimationCase {
  UIAnimationType type;
  // Placement and alpha halfway through, coming in and going out (Linear ease).
  glm::vec3 inPosition;
  glm::vec3 inScale;
  float inAlpha;
  glm::vec3 outPosition;
  glm::vec3 outScale;
  float outAlpha;
};

// Slides travel the canvas height, 1920 units at 1080 x 1920.
const AnimationCase kAnimations[] = {
    {UIAnimationType::Fade, kRest, {1, 1, 1}, 0.5f, kRest, {1, 1, 1}, 0.5f},
    {UIAnimationType::Scale, kRest, {0.5f, 0.5f, 0.5f}, 1.0f, kRest, {0.5f, 0.5f, 0.5f}, 1.0f},
    {UIAnimationType::SlideUp, {0, 10 - 960, 0}, {1, 1, 1}, 1.0f, {0, 10 + 960, 0}, {1, 1, 1}, 1.0f},
    {UIAnimationType::SlideDown, {0, 10 + 960, 0}, {1, 1, 1}, 1.0f, {0, 10 - 960, 0}, {1, 1, 1}, 1.0f},
};

// Positions get a wider tolerance than scales because a slide covers 1920 units while a scale runs
// between 0 and 1.
void ExpectPlacement(const UIElementAnimator& panel, glm::vec3 position, glm::vec3 scale, float alpha) {
  const Transform& t = panel.GetTransform();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(t.GetLocalPosition()[i], position[i], 1e-2f) << "position " << i;
    EXPECT_NEAR(t.GetLocalScale()[i], scale[i], 1e-3f) << "scale " << i;
  }
  EXPECT_NEAR(panel.GetAlpha(), alpha, 1e-3f);
}

TEST_F(UIElementAnimatorTest, AnimatedShowAndHidePlayOverTheirDurationThenFinish) {
  for (const AnimationCase& c : kAnimations) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each case builds its own canvas and panel, so the last case's objects and journal entries
    // must go first.
    scene.UnloadAll();
    journal.clear();
    // 0.25 s is 15 frames; the halfway frame of a 0.3 s animation is the 9th.
    UIElementAnimator& panel = MakePanel({c.type, 0.3f, Ease::Linear}, {c.type, 0.3f, Ease::Linear}, false);

    panel.Show();
    EXPECT_TRUE(panel.IsVisible()) << "visible from the call";
    EXPECT_EQ(journal, (std::vector<std::string>{"in start"}));
    // At 60 frames a second 0.3 s takes 18 frames: 9 to the midpoint, 8 more with the animation
    // still running, and the last one finishes it.
    world.Step(9);
    // A slide up comes in from 10 - 1920 = -1910 and is at -950 by now. Going out, it heads for
    // 1930 and passes 970 at its midpoint.
    ExpectPlacement(panel, c.inPosition, c.inScale, c.inAlpha);
    world.Step(8);
    EXPECT_TRUE(panel.IsAnimating());
    world.Step();
    EXPECT_FALSE(panel.IsAnimating());
    EXPECT_EQ(journal, (std::vector<std::string>{"in start", "in finish"}));
    ExpectPlacement(panel, kRest, {1, 1, 1}, 1.0f);

    panel.Hide();
    EXPECT_FALSE(panel.IsVisible());
    world.Step(9);
    ExpectPlacement(panel, c.outPosition, c.outScale, c.outAlpha);
    world.Step(8);
    EXPECT_TRUE(panel.GetGameObject().IsActiveSelf()) << "still going out";
    world.Step();
    EXPECT_FALSE(panel.GetGameObject().IsActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"in start", "in finish", "out start", "out finish"}));
    // The transform is back at rest, ready for the next showing, but alpha ends at 0 for every
    // type, even those that kept it at 1 on the way out.
    ExpectPlacement(panel, kRest, {1, 1, 1}, 0.0f);
  }
}

TEST_F(UIElementAnimatorTest, HidingMidWayTurnsBackFromWhereTheElementIs) {
  const UIAnimation scale{UIAnimationType::Scale, 0.3f, Ease::Linear};
  UIElementAnimator& panel = MakePanel(scale, scale, false);
  panel.Show();
  world.Step(9);
  // Nine of 18 frames in, the scale is 0.5. The out animation starts from there and takes its full
  // duration, so 9 frames bring it to 0.25 and 18 end it.
  panel.Hide();
  EXPECT_EQ(journal, (std::vector<std::string>{"in start", "out start"})) << "the in-animation never finished";
  world.Step(9);
  EXPECT_NEAR(panel.GetTransform().GetLocalScale().x, 0.25f, 1e-3f) << "half of the way down from 0.5";
  world.Step(9);
  EXPECT_FALSE(panel.GetGameObject().IsActiveSelf());

  // Going inactive from outside ends an animation at once; the object is left as it was made.
  panel.Show();
  // Only the parent is switched off, so the element itself still counts as visible. The finish
  // hook runs even though the animation was cut short, so code waiting on it gets its call.
  panel.GetGameObject().GetParent()->SetActive(false);
  EXPECT_FALSE(panel.IsAnimating());
  EXPECT_EQ(journal.back(), "in finish");
  EXPECT_TRUE(panel.IsVisible());
}

}  // namespace
}  // namespace sw::test
