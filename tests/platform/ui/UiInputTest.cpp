/*
 * Checks which button a tap reaches and what its click then runs. Hit tests go through UiInput at
 * fixed screen points, and clicks run operations bound by name to Counter components, which append
 * to a list shared by the whole file. The cases set canvases, child elements, covering graphics
 * and raycast filters against one another to show which of them takes the tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

// Kept outside the fixture because Counter objects hold no link to it. SetUp must empty it, or
// entries would carry over from one test to the next.
std::vector<std::string> calls;

class Counter : public Behaviour {
  SW_TYPE(Counter, Behaviour)
  static void Describe(TypeBuilder<Counter>& t) {
    // Bindings name an operation by the type's registered name followed by this one, as in
    // Test.Counter.First.
    t.Operation("First", &Counter::First);
    t.Operation("Second", &Counter::Second);
    t.Operation("Fail", &Counter::Fail);
  }
  void First() { calls.push_back(GetName() + ".First"); }
  void Second() { calls.push_back(GetName() + ".Second"); }
  // Adds nothing to the list, so a failing binding shows up only in the log.
  void Fail() { throw std::runtime_error("jammed"); }
};
SW_DEFINE_TYPE(Counter, "Test.Counter")

// Builds nothing: a raycast target by its rectangle alone.
class Blank : public MeshGraphic {
  SW_TYPE(Blank, MeshGraphic)
  void OnPopulateMesh(UiMesh&) override {}
};
SW_DEFINE_TYPE(Blank, "Test.Blank")

// Lets through the taps on the left half of a 1080-wide screen.
class LeftHole : public Behaviour, public RaycastFilter {
  SW_TYPE(LeftHole, Behaviour)
  bool IsRaycastLocationValid(glm::vec2 point, const Camera*) const override { return point.x >= 540; }
};
SW_DEFINE_TYPE(LeftHole, "Test.LeftHole")

class UiInputTest : public UiFixture {
 protected:
  void SetUp() override {
    calls.clear();
    // Must come before any test names Test.Counter in a template or a binding.
    TypeRegistry::Add<Counter>();
  }

  // A 200 x 200 button centred on the screen, with an image, that logs its name when clicked.
  Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 position = {0, 0}) {
    GameObject& object = MakeElement(name, parent, {0.5f, 0.5f}, position, {200, 200});
    // The image is the graphic that a tap hits; the button is then found from it.
    object.AddComponent<Image>();
    object.AddComponent<Counter>();
    Button& button = object.AddComponent<Button>();
    button.GetOnClick().push_back(Binding{&object, "Test.Counter.First"});
    return button;
  }

  // Clicks as well as finds, so each hit adds an entry to calls. FindButtonAt only looks.
  Button* TapCentre() { return UiInput::ClickAt(scene, {540, 960}); }
};

TEST_F(UiInputTest, ClickRunsBindingsInOrderAndGoesOnPastAFailingOne) {
  const auto t = Template::FromJson(Json::parse(R"({ "root": { "components": { "Canvas": {} }, "children": [
      { "id": "target", "name": "Target", "components": { "Test.Counter": {} } },
      { "name": "Go", "components": { "RectTransform": { "sizeDelta": [300, 120] }, "Image": { "sprite": "go" },
          "Button": { "onClick": [
            { "target": "#target", "operation": "Test.Counter.Second" },
            { "target": "#target", "operation": "Test.Counter.Fail" },
            { "target": "#target", "operation": "Test.Counter.First" } ] } } } ] } })"),
                                    "buttons.json", nullptr);
  GameObject& root = scene.Clone(*t);
  Button& button = *root.GetTransform().GetChild(1).GetGameObject().GetComponent<Button>();

  // The click still counts as done although its second binding throws: the exception is logged and
  // the third binding runs.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"Target.Second", "Target.First"}));
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "jammed"));

  calls.clear();
  // Either flag alone must refuse a click, so the first is restored before the second is tried.
  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  button.SetInteractable(true);
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, TapGoesToTheTopmostButtonBySortingOrderThenDrawingOrder) {
  GameObject& high = MakeCanvas("High", 2);
  GameObject& low = MakeCanvas("Low", 1);
  Button& onLow = MakeButton("OnLow", low);
  Button& onHigh = MakeButton("OnHigh", high);
  Button& laterOnHigh = MakeButton("LaterOnHigh", high, {150, 0});  // overlaps OnHigh's right half

  EXPECT_EQ(TapCentre(), &onHigh) << "the higher canvas wins though it was made first";
  // OnHigh spans 440 to 640 across and LaterOnHigh 590 to 790. The centre at 540 lies in the first
  // alone, while 630 lies in both.
  EXPECT_EQ(UiInput::FindButtonAt(scene, {540 + 90, 960}), &laterOnHigh) << "drawn later on the same order";

  // LaterOnHigh stays active but starts at 590, so the centre falls through to the lower canvas.
  onHigh.GetGameObject().SetActive(false);
  EXPECT_EQ(TapCentre(), &onLow);
  // Sorting order 0 now puts this canvas beneath the other one's 1.
  high.GetComponent<Canvas>()->SetSortingOrder(0);
  onHigh.GetGameObject().SetActive(true);
  EXPECT_EQ(TapCentre(), &onLow) << "now below";

  low.SetActive(false);
  EXPECT_EQ(TapCentre(), &onHigh) << "an inactive parent hides its buttons";
  EXPECT_EQ(UiInput::FindButtonAt(scene, {10, 10}), nullptr) << "a miss";
  // One entry for each of the four centre taps; the two FindButtonAt calls left no trace.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnHigh.First", "OnLow.First", "OnLow.First", "OnHigh.First"}));
}

TEST_F(UiInputTest, ImagesOverAButtonBlockItAndNonInteractableButtonsTakeTheTap) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton("Button", canvas);
  GameObject& label = MakeElement("Label", button.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {100, 50});
  Image& labelImage = label.AddComponent<Image>();

  EXPECT_EQ(TapCentre(), &button) << "a hit on a child goes to the button above it";

  // Made after the button under the same canvas, so it is drawn on top. It has no button above it
  // in the tree, so a tap that lands on it ends there.
  GameObject& cover = MakeElement("Cover", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  Image& coverImage = cover.AddComponent<Image>();
  EXPECT_EQ(TapCentre(), nullptr);
  coverImage.SetRaycastTarget(false);
  EXPECT_EQ(TapCentre(), &button);
  // With the label out of the way, the tap lands on the button's own image instead.
  labelImage.SetEnabled(false);
  EXPECT_EQ(TapCentre(), &button);

  // The tap yields no button and no click, so the list stays at the three entries from before.
  button.SetInteractable(false);
  EXPECT_EQ(TapCentre(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"Button.First", "Button.First", "Button.First"}));
}

TEST_F(UiInputTest, MeshGraphicsTakeTapsAndAFilterLetsThemThroughWhereItRefuses) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton("Button", canvas);
  GameObject& cover = MakeElement("Cover", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  Blank& graphic = cover.AddComponent<Blank>();
  // Both points lie within the button's span of 440 to 640, on either side of the filter's border
  // at 540.
  const glm::vec2 left{480, 960}, right{600, 960};
  EXPECT_EQ(UiInput::FindButtonAt(scene, left), nullptr);
  EXPECT_EQ(UiInput::FindButtonAt(scene, right), nullptr);

  LeftHole& hole = cover.AddComponent<LeftHole>();
  EXPECT_EQ(UiInput::FindButtonAt(scene, left), &button) << "refused by the filter: passed on to the button";
  EXPECT_EQ(UiInput::FindButtonAt(scene, right), nullptr);
  hole.SetEnabled(false);
  EXPECT_EQ(UiInput::FindButtonAt(scene, left), nullptr) << "a disabled filter has no say";
  hole.SetEnabled(true);

  // The filter accepts this right-hand point, so only the graphic's own flag can open the way to
  // the button.
  graphic.SetRaycastTarget(false);
  EXPECT_EQ(UiInput::FindButtonAt(scene, right), &button);
  graphic.SetRaycastTarget(true);
  // Being disabled is enough by itself, even with the raycast flag set again.
  graphic.SetEnabled(false);
  EXPECT_EQ(UiInput::FindButtonAt(scene, right), &button);
}

}  // namespace
}  // namespace sw::test
