/*
 * Checks input scripts from both ends: text read by Load and Parse, and events queued in code
 * through At. Good scripts are played, either in a world whose state is read back with InputReport
 * or by calling Poll directly. Bad text must raise a LoadError with an exact message, and bad
 * arguments in code a std::invalid_argument. Events belong to world frame numbers, which also
 * decides what happens when a source is installed late.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/LoadError.h"
#include "tests/platform/input/InputReport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

TEST(ScriptInputSourceTest, AScriptFileIsParsedAndPlayedFrameByFrame) {
  TempDir dir("input-script");
  const std::filesystem::path file = dir.GetPath() / "drag.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Load opens it. The text mixes in a blank line, a tab, a trailing comment, a carriage return, a
  // plus sign, a key name in lower case and a last line without a newline, and all of these must
  // be accepted.
  std::ofstream(file) << "# drag a finger, click, and look around\n"
                         "\n"
                         "1 screen 720 1280\n"
                         "1 touch down 0 360 640   # the middle\n"
                         "2 touch move 0 400 640\n"
                         "\t2  mouse down right\n"
                         "3 touch up 0 410 650\n"
                         "3 mouse up 1\r\n"
                         "3 mouse move 12 -4\n"
                         "4 wheel -1\n"
                         "4 key down Escape\n"
                         "4 mouse at 10 20\n"
                         "5 key up escape\n"
                         "5 touch down 3 1.5 +2.25\n"
                         "5 touch cancel 3";
  std::unique_ptr<ScriptInputSource> loaded = ScriptInputSource::Load(file);
  // Comments and blank lines are not counted: the 15 lines of text hold 13 events.
  EXPECT_EQ(loaded->GetEventCount(), 13u);
  EXPECT_EQ(loaded->GetLastFrame(), 5);

  TestWorld world;
  // The pointer is handed over here, so the script is reached through the returned reference from
  // now on.
  ScriptInputSource& script = world->GetInput().SetSource(std::move(loaded));
  // Left on, the 40 pixel drag in frame 2 would also appear as Mouse X 4.
  world->GetInput().SetTouchDragsLook(false);  // only the raw touches here
  std::vector<std::string> frames;
  // One step more than the script's last frame: finger 3 goes down and is canceled in frame 5, so
  // its Canceled shows in frame 6.
  for (int i = 0; i < 6; ++i) {
    world.Step();
    frames.push_back(InputReport());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{
                        "touch 0 Began (360, 640) d(0, 0), screen 720x1280",
                        "down 1, held 1, touch 0 Moved (400, 640) d(40, 0), screen 720x1280",
                        "up 1, Mouse X 1.2, Mouse Y -0.4, at (12, -4), touch 0 Ended (410, 650) d(10, 10), "
                        "screen 720x1280",
                        "key down Escape, key held Escape, Mouse ScrollWheel -1, at (10, 20), screen 720x1280",
                        "key up Escape, at (10, 20), touch 3 Began (1.5, 2.25) d(0, 0), screen 720x1280",
                        "at (10, 20), touch 3 Canceled (1.5, 2.25) d(0, 0), screen 720x1280",
                    }));
  EXPECT_TRUE(script.IsFinished());
  EXPECT_EQ(script.GetEventCount(), 0u) << "what has played is dropped: a script fed for ever does not grow";
  // The last frame is remembered even though the events themselves are gone.
  EXPECT_EQ(script.GetLastFrame(), 5);
  EXPECT_TRUE(world.GetLog().Empty());
}

// A script text that must be refused, with the exact message expected for it.
struct BadLine {
  const char* text;
  const char* message;  // after "bad.txt: "
};

TEST(ScriptInputSourceTest, ABadLineIsRefusedNamingTheLineAndWhatWasExpected) {
  // The messages quote the words accepted so far and then the one that failed, and line numbers
  // count comments and blank lines. Some cases need state carried across lines: the latest frame,
  // so 3 after 5 is refused, and the fingers that are down, with the frame they went down. A
  // position on a lift is optional but must be complete, so "touch up 0" passes and "touch up 0 1"
  // does not. Numbers must be whole, finite words in range, which rules out "+-1", "nan" and
  // 99999999999.
  const BadLine cases[] = {
      {"x mouse down 0", "line 1: expected a frame number (1 or more) at the start of the line, got \"x\""},
      {"0 mouse down 0", "line 1: expected a frame number (1 or more) at the start of the line, got \"0\""},
      {"1.5 wheel 1", "line 1: expected a frame number (1 or more) at the start of the line, got \"1.5\""},
      {"5 wheel 1\n3 wheel 1",
       "line 2: expected a frame number of 5 or more (frames never go back) at the start of the line, got \"3\""},
      {"# only a comment\n\n7",
       "line 3: expected an event (mouse, wheel, touch, key or screen) after the frame "
       "number, got the end of the line"},
      {"1 mice down 0",
       "line 1: expected an event (mouse, wheel, touch, key or screen) after the frame number, got \"mice\""},
      {"1 mouse press 0", "line 1: expected down, up, move or at after \"mouse\", got \"press\""},
      {"1 mouse down 5",
       "line 1: expected a mouse button (0 to 4, left, right or middle) after \"mouse down\", got "
       "\"5\""},
      {"1 mouse up",
       "line 1: expected a mouse button (0 to 4, left, right or middle) after \"mouse up\", got the end "
       "of the line"},
      {"1 mouse move 3",
       "line 1: expected a vertical motion in pixels after \"mouse move 3\", got the end of the line"},
      {"1 mouse at 3 nan", "line 1: expected a y position in pixels after \"mouse at 3\", got \"nan\""},
      {"1 wheel lots", "line 1: expected a number of wheel steps after \"wheel\", got \"lots\""},
      {"1 wheel +-1", "line 1: expected a number of wheel steps after \"wheel\", got \"+-1\""},
      {"1 wheel 1 2", "line 1: expected the end of the line after \"wheel 1\", got \"2\""},
      {"1 touch down -1 5 5", "line 1: expected a finger id (0 or more) after \"touch down\", got \"-1\""},
      {"1 touch down 0 5", "line 1: expected a y position in pixels after \"touch down 0 5\", got the end of the line"},
      {"1 touch up 0 5", "line 1: finger 0 is not down; expected \"touch down 0\" before \"touch up 0\""},
      {"1 touch down 0 1 2\n2 touch up 0\n3 touch move 0 1 2",
       "line 3: finger 0 is not down; expected \"touch down 0\" before \"touch move 0\""},
      {"1 touch down 0 1 2\n# again\n4 touch down 0 3 4",
       "line 3: finger 0 went down at frame 1 and has not been lifted; expected \"touch up 0\" before it goes down "
       "again"},
      {"1 touch down 0 1 2\n2 touch up 0 1",
       "line 2: expected a y position in pixels after \"touch up 0 1\", got the "
       "end of the line"},
      {"1 key down hyper",
       "line 1: expected a key name (such as escape, space, a, digit1, f1, left or leftshift) "
       "after \"key down\", got \"hyper\""},
      {"1 screen 0 100", "line 1: expected a screen width in pixels (1 or more) after \"screen\", got \"0\""},
      {"1 screen 100 99999999999",
       "line 1: expected a screen height in pixels (1 or more) after \"screen 100\", got "
       "\"99999999999\""},
  };
  for (const BadLine& c : cases) {
    try {
      ScriptInputSource::Parse(c.text, "bad.txt");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LoadError& e) {
      // The script text is added to the failure output because the cases share this one check.
      EXPECT_EQ(e.what(), std::string("bad.txt: ") + c.message) << c.text;
      EXPECT_EQ(e.GetFile(), "bad.txt");
    }
  }
}

TEST(ScriptInputSourceTest, AMissingFileIsALoadErrorNamingIt) {
  TempDir dir("input-script");
  const std::filesystem::path file = dir.GetPath() / "missing.txt";
  try {
    ScriptInputSource::Load(file);
    FAIL() << "no throw";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetFile(), file.string());
    // The part in parentheses is the system's own text for a file that does not exist.
    EXPECT_EQ(e.GetExpected(), "expected a readable file (No such file or directory)");
  }
}

TEST(ScriptInputSourceTest, CodeBuiltScriptsRefuseBadArgumentsAndPlayInFrameOrder) {
  ScriptInputSource script("built");
  // Frames start at 1, mouse buttons run from 0 to 4 and finger ids start at 0, so these are the
  // nearest values outside each range.
  EXPECT_THROW(script.At(0), std::invalid_argument);
  EXPECT_THROW(script.At(1).MouseDown(5), std::invalid_argument);
  EXPECT_THROW(script.At(1).TouchDown(-1, {0, 0}), std::invalid_argument);
  EXPECT_THROW(script.At(1).Wheel(std::numeric_limits<float>::infinity()), std::invalid_argument);
  try {
    script.At(1).ScreenSize(0, 10);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Input script \"built\": a screen size must be at least 1 x 1 px, got 0 x 10");
  }
  // A refused call must leave nothing queued behind it.
  EXPECT_EQ(script.GetEventCount(), 0u);

  // Unlike lines of text, calls may go back to an earlier frame. Play is ordered by frame, and
  // events of the same frame keep the order they were added in, giving 1, 3, 30.
  script.At(3).Wheel(3);
  script.At(1).Wheel(1);
  script.At(3).Wheel(30);
  std::vector<InputEvent> played;
  // Poll adds to the vector and does not clear it, so the three calls collect the whole script.
  for (int64_t frame = 1; frame <= 3; ++frame) script.Poll(frame, played);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].steps, 1);
  EXPECT_EQ(played[1].steps, 3);
  EXPECT_EQ(played[2].steps, 30);
}

TEST(ScriptInputSourceTest, EventsForFramesAlreadyGonePlayAtOnceWithAWarning) {
  TestWorld world;
  // Three frames pass before the source is installed, so its first poll is for frame 4.
  world.Step(3);
  auto script = std::make_unique<ScriptInputSource>("late");
  // Frames 2 and 3 are already past, so both events play together at frame 4 and share a single
  // warning. The release at frame 5 is still ahead and plays on time.
  script->At(2).MouseDown(0);
  script->At(3).Wheel(1);
  script->At(5).MouseUp(0);
  world->GetInput().SetSource(std::move(script));
  world.Step();
  EXPECT_EQ(InputReport(), "down 0, held 0, Mouse ScrollWheel 1");
  EXPECT_EQ(world.GetLog().Count(LogLevel::Warning,
                                 "Input script \"late\": 2 events for frames before 4 played late, at frame 4"),
            1);
  world.Step();
  EXPECT_EQ(InputReport(), "up 0");
}

}  // namespace
}  // namespace sw::test
