/*
 * Checks what Input reports frame by frame for buttons, keys, axes, touches and screen size. Most
 * tests queue events on a script source, step the world and compare the InputReport text taken
 * after each step, so an empty string stands for a quiet frame. The rest read Input directly to
 * check errors, limits and the state of a world with no source.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptInputSource.h"
#include "tests/platform/input/InputReport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  // What Input reports in each of the next `frames` frames.
  std::vector<std::string> Frames(int frames) {
    // Each report is taken right after its step because the one-frame states are gone after the
    // next one.
    std::vector<std::string> reports;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      reports.push_back(InputReport());
    }
    return reports;
  }

  TestWorld world;
  ScriptInputSource& script = world->GetInput().SetSource(std::make_unique<ScriptInputSource>());
};

TEST_F(InputSystemTest, WentDownAndWentUpHoldForExactlyOneFrame) {
  script.At(2).MouseDown(0).KeyDown(Key::Escape);
  script.At(4).MouseUp(0).KeyUp(Key::Escape);
  // All three changes land in frame 6, so down and up are both reported. Held follows the last
  // change, which is why frame 7 still shows the button held.
  script.At(6).MouseDown(1).MouseUp(1).MouseDown(1);
  EXPECT_EQ(Frames(7),
            (std::vector<std::string>{"", "down 0, held 0, key down Escape, key held Escape", "held 0, key held Escape",
                                      "up 0, key up Escape", "", "down 1, held 1, up 1", "held 1"}));
}

TEST_F(InputSystemTest, AxesArePerFrameAndScaledBySensitivity) {
  // The two moves add up to (20, -10) and are scaled by the default 0.1 to 2 and -1. The wheel sum
  // of 1.5 is not scaled, and neither is the pointer position.
  script.At(1).MouseMove({10, -5}).MouseMove({10, -5}).Wheel(1).Wheel(0.5f);
  script.At(3).MouseMove({-4, 8});
  script.At(4).MouseAt({100, 100});
  const std::vector<std::string> frames = Frames(4);
  EXPECT_EQ(frames,
            (std::vector<std::string>{"Mouse X 2, Mouse Y -1, Mouse ScrollWheel 1.5, at (20, -10)", "at (20, -10)",
                                      "Mouse X -0.4, Mouse Y 0.8, at (16, -2)", "at (100, 100)"}))
      << "placing the pointer moves no axis";

  // With a sensitivity of 1 the move of 3 pixels reads as 3 instead of 0.3.
  world->GetInput().SetMouseSensitivity(1.0f);
  script.At(5).MouseMove({3, 0});
  world.Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 3.0f);
}

TEST_F(InputSystemTest, UnknownAxesAndButtonsAreReportedOnceAndReadNothing) {
  script.At(1).MouseDown(0);
  world.Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::GetMouseButton(7));
  // Button 7 was already reported by the call above, so this different getter adds no line.
  EXPECT_FALSE(Input::GetMouseButtonDown(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error,
                                 "Input: unknown axis \"Horizontal\" (there are \"Mouse X\", \"Mouse Y\" and "
                                 "\"Mouse ScrollWheel\"); reading 0"),
            1);
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error), 3) << "one line each for Horizontal, button 7 and button -1";
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, TouchPhasesFollowTheFingerAndAnEndShowsForOneFrame) {
  script.At(1).TouchDown(0, {100, 200});
  // Moves within a frame merge into one: (100, 200) to (140, 180) is a delta of (40, -20), which
  // the look axes show as 4 and -2.
  script.At(3).TouchMove(0, {130, 190}).TouchMove(0, {140, 180});
  // The lift still moves finger 0 by 10 pixels, hence Mouse X 1. Finger 1 goes down and up in this
  // frame, so its Ended is held back to frame 5.
  script.At(4).TouchUp(0, {150, 180}).TouchDown(1, {5, 5}).TouchUp(1);
  script.At(6).TouchDown(2, {7, 7});
  script.At(7).TouchCancel(2);
  EXPECT_EQ(Frames(9), (std::vector<std::string>{
                           "touch 0 Began (100, 200) d(0, 0)",
                           "touch 0 Stationary (100, 200) d(0, 0)",
                           "Mouse X 4, Mouse Y -2, touch 0 Moved (140, 180) d(40, -20)",  // the drag turns the view
                           "Mouse X 1, touch 0 Ended (150, 180) d(10, 0), touch 1 Began (5, 5) d(0, 0)",
                           "touch 1 Ended (5, 5) d(0, 0)",
                           "touch 2 Began (7, 7) d(0, 0)",
                           "touch 2 Canceled (7, 7) d(0, 0)",
                           "",
                           "",
                       }))
      << "a tap within one frame shows Began, then Ended";
}

TEST_F(InputSystemTest, AFingerThatGoesDownAgainCancelsItsOldTouch) {
  script.At(1).TouchDown(0, {10, 10});
  // A script built in code may press a finger twice without a lift, which the text parser refuses.
  // For one frame the list then holds two touches with the same id, the canceled one first.
  script.At(2).TouchDown(0, {50, 50});
  EXPECT_EQ(Frames(3), (std::vector<std::string>{
                           "touch 0 Began (10, 10) d(0, 0)",
                           "touch 0 Canceled (10, 10) d(0, 0), touch 0 Began (50, 50) d(0, 0)",
                           "touch 0 Stationary (50, 50) d(0, 0)",
                       }));
}

TEST_F(InputSystemTest, GetTouchOutOfRangeThrowsAndNamesTheCount) {
  script.At(1).TouchDown(4, {1, 2});
  world.Step();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  // The argument is a place in this frame's list and not a finger id: finger 4 is at index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  try {
    Input::GetTouch(1);
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Input.GetTouch: index 1 is out of range (1 touches this frame)");
  }
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputSystemTest, BadScreenSizesAreRefusedAndTheSizeIsKept) {
  // One bad side refuses the whole size, by a log line and not an exception, so the valid height
  // of 100 is not taken either.
  world->GetInput().SetScreenSize(0, 100);
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "a screen size must be at least 1 x 1 px, got 0 x 100"));
  EXPECT_EQ(Input::GetScreenWidth(), 1080);
  world->GetInput().SetScreenSize(640, 480);
  EXPECT_EQ(Input::GetScreenWidth(), 640);
  EXPECT_EQ(Input::GetScreenHeight(), 480);
}

// Stands outside the fixture because the fixture always installs a source.
TEST(InputWithoutSourceTest, AWorldWithoutASourceHasNoInputAndTheDefaultScreen) {
  TestWorld world;
  world.Step(3);
  EXPECT_EQ(InputReport(), "");
  EXPECT_TRUE(world.GetLog().Empty());
  EXPECT_EQ(Input::GetScreenWidth(), 1080);
  EXPECT_EQ(Input::GetScreenHeight(), 1920);
}

}  // namespace
}  // namespace sw::test
