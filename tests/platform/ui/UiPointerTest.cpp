/*
 * Plays scripted touches and mouse events through whole frames and checks what the buttons and the
 * game each get of them. A test files events for the coming frame with Next and then calls
 * world.Step to run it, so the events must be set before the step. The clicks counter records what
 * the button did, while the Seen probe copies the input that an ordinary update can still read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElementAnimator.h"
#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

int clicks = 0;

class Clicked : public Behaviour {
  SW_TYPE(Clicked, Behaviour)
  static void Describe(TypeBuilder<Clicked>& t) { t.Operation("Count", &Clicked::Count); }
  void Count() { ++clicks; }
};
SW_DEFINE_TYPE(Clicked, "Test.Clicked")

// What the game sees of the frame, read in an ordinary update.
class Seen : public Behaviour {
  SW_TYPE(Seen, Behaviour)
  static void Describe(TypeBuilder<Seen>&) {}

 public:
  // Overwritten at each update, so a test must read these right after the step it is asking about.
  bool leftDown = false;
  float lookX = 0.0f;

 private:
  void OnUpdate() override {
    leftDown = Input::GetMouseButtonDown(0);
    lookX = Input::GetAxisRaw("Mouse X");
  }
};
SW_DEFINE_TYPE(Seen, "Test.Seen")

class UiPointerTest : public UiFixture {
 protected:
  void SetUp() override {
    clicks = 0;
    TypeRegistry::Add<Clicked>();
    TypeRegistry::Add<Seen>();
    // The input takes over ownership of the source; script is a plain pointer to it for adding
    // events.
    script = &world->GetInput().SetSource(std::make_unique<ScriptInputSource>());
    canvas = &MakeCanvas("Canvas");
    GameObject& object = MakeElement("Button", *canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});  // 440..640 x 860..1060
    object.AddComponent<Image>();
    object.AddComponent<Clicked>();
    button = &object.AddComponent<Button>();
    button->GetOnClick().push_back(Binding{&object, "Test.Clicked.Count"});
    seen = &scene.CreateGameObject("probe").AddComponent<Seen>();
  }

  // Events are filed by frame number, and the next step runs the frame after the current count.
  ScriptInputSource::FrameEvents Next() { return script->At(world->GetClock().FrameCount() + 1); }

  ScriptInputSource* script = nullptr;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  Seen* seen = nullptr;
};

TEST_F(UiPointerTest, AFingerPressesWhileOverTheButtonAndClicksWhereItLifts) {
  Next().TouchDown(0, {540, 960});
  world.Step();
  EXPECT_TRUE(button->IsPressed());
  // At 900 the finger is outside the button's 440 to 640, which ends the pressed look but not its
  // hold on the button: coming back to 560 presses again, and lifting there clicks.
  Next().TouchMove(0, {900, 960});
  world.Step();
  EXPECT_FALSE(button->IsPressed()) << "off the button";
  EXPECT_EQ(seen->lookX, 0.0f) << "a finger that went down on a button does not turn the view";
  Next().TouchMove(0, {560, 960});
  world.Step();
  EXPECT_TRUE(button->IsPressed());
  Next().TouchUp(0);
  world.Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);

  // Let go off the button, or cancelled: no click.
  Next().TouchDown(1, {540, 960});
  world.Step();
  Next().TouchUp(1, {100, 100});
  world.Step();
  Next().TouchDown(2, {540, 960});
  world.Step();
  Next().TouchCancel(2);
  world.Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);

  // Elsewhere, a drag turns the view and presses nothing.
  Next().TouchDown(3, {100, 100});
  world.Step();
  Next().TouchMove(3, {150, 100});
  world.Step();
  // A drag of 50 pixels reads as 5, a tenth of an axis unit for each pixel.
  EXPECT_FLOAT_EQ(seen->lookX, 5.0f);
  EXPECT_FALSE(seen->leftDown);
}

TEST_F(UiPointerTest, TheFreeMouseClicksAButtonAndTheGameDoesNotSeeThatPress) {
  Next().MouseAt({540, 960}).MouseDown(0);
  world.Step();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_FALSE(seen->leftDown) << "the button took the press";
  Next().MouseUp(0);
  world.Step();
  EXPECT_EQ(clicks, 1);

  Next().MouseAt({100, 100}).MouseDown(0);
  world.Step();
  EXPECT_TRUE(seen->leftDown) << "a press beside the UI is the game's";
  Next().MouseUp(0);
  world.Step();

  Cursor::SetLocked(true);  // mouse look: the pointer is not on the screen
  // The same spot clicked the button earlier, but with the cursor locked the press goes to the
  // game.
  Next().MouseAt({540, 960}).MouseDown(0);
  world.Step();
  EXPECT_TRUE(seen->leftDown);
  EXPECT_FALSE(button->IsPressed());
  Next().MouseUp(0);
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, HiddenAndLeavingPanelsTakeNoTap) {
  UIElementAnimator& panel = canvas->AddComponent<UIElementAnimator>();
  world.Step();
  panel.Hide(true);
  // Down and up share one frame, so the whole tap is over before the clicks are counted.
  Next().TouchDown(0, {540, 960}).TouchUp(0);
  world.Step(2);
  EXPECT_EQ(clicks, 0) << "hidden";

  panel.Show(true);
  panel.Hide();  // playing its out animation
  // Without a running animation, the next check would not be testing a panel on its way out.
  ASSERT_TRUE(panel.IsAnimating());
  Next().TouchDown(1, {540, 960}).TouchUp(1);
  world.Step(2);
  EXPECT_EQ(clicks, 0) << "leaving";

  panel.Show(true);
  // The same tap now counts, which shows that the panel's state was what held back the earlier
  // ones.
  Next().TouchDown(2, {540, 960}).TouchUp(2);
  world.Step(2);
  EXPECT_EQ(clicks, 1) << "shown";
}

}  // namespace
}  // namespace sw::test
