/*
 * Plays short text scripts against the game scene and checks the events, panels and pointer state
 * they leave behind. A script is parsed once, then its BeforeFrame fills the input source ahead of
 * each world step, so that the step sees that frame's input. The plain fixture covers buttons,
 * aiming and the debug panel. The second one also shows the hand picture and compares its place
 * and sprite with the simulated mouse and finger.
 */
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/PlayerScript.h"
#include "game/aids/DebugPanel.h"
#include "game/aids/HandController.h"
#include "game/ui/UIMainManager.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameScene.h"

namespace {

using ScriptedPlayTest = sw::test::GameScene;

// Runs the script frame by frame until it is done, at most `frames` frames.
void Play(PlayerScript& script, sw::World& world, sw::ScriptInputSource& input, int frames = 600) {
  // BeforeFrame stands in the condition so that the script acts before the step. Once it returns
  // false the world is not stepped again.
  for (int i = 0; i < frames && script.BeforeFrame(world, input); ++i) world.Step();
}

TEST_F(ScriptedPlayTest, ThePanelButtonAndAClickDriveTheGameAsTapsWould) {
  // Shrinking plank0 loses the stage, and the four seconds of waiting let the lose panel come up
  // before the click is tried.
  PlayerScript lose = PlayerScript::Parse("wait 0.2\naim plank0\nbutton down\nwait 4\nclick Retry\n", "lose.txt");
  Play(lose, **world, *script);
  EXPECT_EQ(Find("scale-start")->fields["type"], "DOWN");
  EXPECT_TRUE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_NE(Find("script-error"), nullptr) << "no button is named Retry";

  PlayerScript retry = PlayerScript::Parse("click Retry Button\nwait 0.5\n", "retry.txt");
  Play(retry, **world, *script);
  EXPECT_FALSE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_EQ(Find("level-loaded", 1)->fields["level"], 0);
}

TEST_F(ScriptedPlayTest, AimingAtWhatIsNotThereIsAScriptErrorAfterTwoSeconds) {
  PlayerScript script = PlayerScript::Parse("aim nowhere\naim plank1\n", "aim.txt");
  // The local script hides the fixture's input source of the same name, hence this->script. A
  // failed aim does not end the script: the second line still runs and adds its own error.
  Play(script, **world, *this->script);
  int errors = 0;
  for (const auto& e : events) errors += e.name == "script-error";
  EXPECT_EQ(errors, 2) << "one missing, one out of reach of the laser's stage";
}

TEST_F(ScriptedPlayTest, FOneShowsTheInspectorWithTheStageJudgeAndTheAimedObject) {
  sw::GameObject& panel = *Get<DebugPanel>("Managers").panel;
  EXPECT_FALSE(panel.IsActiveSelf());
  // The aim comes before the key, so the laser already rests on plank0 when the panel opens and
  // its text has a target to name.
  PlayerScript show = PlayerScript::Parse("aim plank0\nkey f1\nwait 0.1\n", "inspect.txt");
  Play(show, **world, *script);
  ASSERT_TRUE(panel.IsActiveSelf());
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
  const std::string text = Get<DebugPanel>("Managers").text->GetText();
  for (const char* part : {"level 0, stage 1 of 3", "[ActionController]", "trueObjs", "target plank0", "[Wood]"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
  PlayerScript hide = PlayerScript::Parse("key f1\nwait 0.1\n", "hide.txt");
  Play(hide, **world, *script);
  EXPECT_FALSE(panel.IsActiveSelf());
}

// The shipped scene with the hand shown and following the pointer, as --show-hand --hand-follow-mouse set it.
class HandFollowsTheScriptTest : public sw::test::GameScene {
 protected:
  void SetUp() override {
    Options options;
    options.showHand = true;
    options.handFollowMouse = true;
    GameSetup::ApplyHandSettings(options);  // before the scene starts
    GameScene::SetUp();
    sw::Fingers::SetSimulateFingersWithMouse(true);  // on the world the scene runs in
    image = &Get<sw::Image>("Hand Image");
    hand = &Get<sw::RectTransform>("Hand");
    overlay = &Get<sw::RectTransform>("Hand Overlay");
  }
  void TearDown() override {
    // The hand settings outlive the scene. Left as they are, they would carry over into the next
    // test in this process.
    HandController::ResetSettings();
    GameScene::TearDown();
  }
  // Where a screen point puts the hand.
  glm::vec2 Local(glm::vec2 screenPoint) const {
    // The point is converted into the overlay's rectangle, so it can be compared directly with the
    // hand's anchored position. A failed conversion marks the test as failed but does not stop it.
    glm::vec2 local(0.0f);
    EXPECT_TRUE(sw::RectTransform::ScreenPointToLocalPointInRectangle(*overlay, screenPoint, local));
    return local;
  }
  // Plays the script until `stop` holds after a frame; false when it never did.
  bool PlayUntil(PlayerScript& played, const std::function<bool()>& stop, int frames = 600) {
    // The condition is tested after the step, so on true the world stands right after the first
    // frame where it held, and the same script can be played on from there. False means that the
    // script ended or the frames ran out.
    for (int i = 0; i < frames && played.BeforeFrame(**world, *script); ++i) {
      world->Step();
      if (stop()) return true;
    }
    return false;
  }
  // The frames of the script until the hand shows the pressed picture, at most ten.
  int FramesToPressed(PlayerScript& played) {
    // Counting starts at 1 with the first step made here, so the result is the number of frames
    // since the caller last stepped. The script's return value is ignored: the world goes on
    // stepping even when the script is done.
    for (int i = 1; i <= 10; ++i) {
      played.BeforeFrame(**world, *script);
      world->Step();
      if (image->GetSprite() == "hand/hand1_down") return i;
    }
    return -1;
  }

  sw::Image* image = nullptr;
  sw::RectTransform* hand = nullptr;
  sw::RectTransform* overlay = nullptr;
};

TEST_F(HandFollowsTheScriptTest, APanelButtonIsTappedWhereItIsAndTheHandPressesThere) {
  PlayerScript lose = PlayerScript::Parse("wait 0.2\naim plank0\nbutton down\nwait 1\n", "lose.txt");
  ASSERT_TRUE(PlayUntil(lose, [] { return sw::Input::GetTouchCount() > 0; }));
  const glm::vec2 button = Get<sw::RectTransform>("Shrink Button").GetScreenRect().GetCenter();
  EXPECT_EQ(sw::Input::GetTouch(0).position, button);
  EXPECT_EQ(sw::Input::GetMousePosition(), button) << "the pointer went there too";
  EXPECT_EQ(hand->GetAnchoredPosition(), Local(button));
  EXPECT_EQ(image->GetSprite(), "hand/hand1_up");
  // The world steps 60 times a second, so 0.1 s is six frames.
  EXPECT_EQ(FramesToPressed(lose), 6) << "pressed 0.1 s after the finger went down";
  EXPECT_EQ(Find("scale-start"), nullptr) << "the button acts when the finger lifts";
  // A stop condition that never holds simply plays on, here for up to 20 frames, which is long
  // enough for the finger to lift.
  PlayUntil(
      lose, [] { return false; }, 20);
  EXPECT_EQ(sw::Input::GetTouchCount(), 0);
  ASSERT_NE(Find("scale-start"), nullptr);
  EXPECT_EQ(Find("scale-start")->fields["type"], "DOWN") << "the tap pressed the button";
  EXPECT_EQ(image->GetSprite(), "hand/hand1_up");
  EXPECT_EQ(hand->GetAnchoredPosition(), Local(button)) << "the pointer stayed on the button";
}

TEST_F(HandFollowsTheScriptTest, TheMouseStartsInTheMiddleStaysOnTheScreenAndItsClicksAreTaps) {
  PlayerScript play = PlayerScript::Parse("wait 0.2\nlook 0 -500\nwait 0.1\naim plank0\ngrow\nwait 1\n", "grow.txt");
  const glm::vec2 middle(540, 960);
  // Five frames are well inside the opening wait of 0.2 s, which is 12 frames, so nothing has
  // moved the pointer yet.
  ASSERT_FALSE(PlayUntil(
      play, [] { return false; }, 5));
  EXPECT_EQ(sw::Input::GetMousePosition(), middle);
  EXPECT_EQ(hand->GetAnchoredPosition(), Local(middle));
  // Taken as pixels, the look would leave the pointer at 960 - 500 = 460. It ends at 0, so a unit
  // of the axis is worth more than a pixel and the pointer stops at the edge, while the axis still
  // reports the whole -500.
  ASSERT_TRUE(PlayUntil(play, [] { return sw::Input::GetAxisRaw("Mouse Y") != 0.0f; }));
  EXPECT_EQ(sw::Input::GetMousePosition(), glm::vec2(540, 0)) << "the look moved the pointer down to the edge";
  EXPECT_FLOAT_EQ(sw::Input::GetAxisRaw("Mouse Y"), -500.0f) << "and the view by all of it";

  ASSERT_TRUE(PlayUntil(play, [] { return sw::Input::GetMouseButtonDown(1); }));
  // Where the pointer is by now is not fixed by the script, so it is read at the press and the
  // hand is held against it, once now and once when the pressed picture shows.
  const glm::vec2 pointer = sw::Input::GetMousePosition();
  EXPECT_EQ(hand->GetAnchoredPosition(), Local(pointer));
  EXPECT_EQ(FramesToPressed(play), 6);
  EXPECT_TRUE(sw::Input::GetMouseButton(1)) << "a click holds its button a moment";
  EXPECT_EQ(hand->GetAnchoredPosition(), Local(pointer));
  EXPECT_EQ(Find("scale-start")->fields["type"], "UP");
}

}  // namespace
