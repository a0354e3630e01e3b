/*
 * Feeds hand-built SDL events to an SdlInputSource, runs a frame of a TestWorld and compares the
 * text from InputReport() with what is expected. Small builders fill in the SDL_Event union;
 * events are fed before the step and the report is read after it. The tests cover single events,
 * finger ids over several frames, releases, and events that arrive through SDL's own queue. The
 * macro has to stand before SDL.h, because on some platforms that header otherwise renames main.
 */
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "tests/platform/input/InputReport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// SDL's event structs all start with the type field, so writing it through the button member also
// sets e.type. The which argument tells who made the event: SDL_TOUCH_MOUSEID marks a mouse event
// that SDL derived from a finger.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

// SDL reports a wheel turn twice, as whole steps in y and as a fraction in preciseY. The cases set
// the two apart: (-2, 0.0) has to fall back to -2, while (0, 0.5) has to give 0.5.
SDL_Event Wheel(int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.preciseY = preciseY;
  e.wheel.direction = direction;
  return e;
}

// x and y are fractions of the window from 0 to 1, with y growing downward. The default touch
// device id is arbitrary, but it has to differ from SDL_MOUSE_TOUCHID, which marks touches that
// SDL makes from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event Resized(int width, int height) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = width;
  e.window.data2 = height;
  return e;
}

class SdlInputSourceTest : public ::testing::Test {
 protected:
  // Feeds the events and runs one frame; returns what Input reports in it.
  std::string Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) sdl.Feed(e);
    world.Step();
    return InputReport();
  }

  TestWorld world;
  // Initialised from world, so it has to be declared after it. The reference lets a test feed the
  // same source that the input system reads.
  SdlInputSource& sdl = world->GetInput().SetSource(std::make_unique<SdlInputSource>());
};

struct MappingCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::string reported;
};

// The expected values follow from a 1080x1920 screen whose y grows upward. A mouse at y 20 becomes
// 1919 - 20 = 1899, and one at (0, 1919) becomes (0, 0), which the report leaves out. A motion of
// (12, 4) pixels gives 1.2 and -0.4, a tenth per pixel with y negated. A finger at (0.25, 0.25)
// lands at 0.25 * 1080 = 270 and 0.75 * 1920 = 1440.
TEST_F(SdlInputSourceTest, EventsMapToWhatInputReports) {
  const MappingCase cases[] = {
      {"left button, y flipped",
       {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)},
       "down 0, held 0, at (10, 1899)"},
      {"right is 1", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 1919)}, "down 1, held 1"},
      {"middle is 2", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 1919)}, "down 2, held 2"},
      {"click within one frame",
       {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 1919), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 1919)},
       "down 0, up 0"},
      {"unknown button", {Button(SDL_MOUSEBUTTONDOWN, 9, 0, 1919)}, ""},
      {"motion: axes right and up", {Motion(100, 200, 12, 4)}, "Mouse X 1.2, Mouse Y -0.4, at (100, 1719)"},
      {"motions add up", {Motion(0, 1919, 5, -10), Motion(0, 1919, 5, -10)}, "Mouse X 1, Mouse Y 2"},
      {"wheel away", {Wheel(1, 1.0f)}, "Mouse ScrollWheel 1"},
      {"wheel, whole steps only", {Wheel(-2, 0.0f)}, "Mouse ScrollWheel -2"},
      {"wheel, precise", {Wheel(0, 0.5f)}, "Mouse ScrollWheel 0.5"},
      {"wheel, flipped", {Wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED)}, "Mouse ScrollWheel -1"},
      {"finger, y flipped", {FingerEvent(SDL_FINGERDOWN, 3, 0.25f, 0.25f)}, "touch 0 Began (270, 1440) d(0, 0)"},
      {"resize, then a finger in the new size",
       {Resized(720, 1280), FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.0f)},
       "touch 0 Began (360, 1280) d(0, 0), screen 720x1280"},
      {"mouse button made from a touch", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID)}, ""},
      {"motion made from a touch", {Motion(100, 200, 12, 4, SDL_TOUCH_MOUSEID)}, ""},
      {"touch made from the mouse", {FingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}, ""},
      {"finger motion never seen going down", {FingerEvent(SDL_FINGERMOTION, 5, 0.5f, 0.5f)}, ""},
      {"escape", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}, "key down Escape, key held Escape"},
      {"digit row",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_0), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_9)},
       "key down Digit0, key held Digit0, key down Digit9, key held Digit9"},
      {"phone back button is escape",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)},
       "key down Escape, key held Escape"},
      {"key repeat", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1)}, ""},
      {"unmapped key", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_5)}, ""},
  };
  for (const MappingCase& c : cases) {
    // A new world for each case keeps held buttons, live touches and a changed screen size from
    // leaking into the next case.
    TestWorld fresh;
    SdlInputSource& source = fresh->GetInput().SetSource(std::make_unique<SdlInputSource>());
    for (const SDL_Event& e : c.events) source.Feed(e);
    fresh.Step();
    EXPECT_EQ(InputReport(), c.reported) << c.name;
  }
}

TEST_F(SdlInputSourceTest, FingersGetSmallIdsAndFollowTheirMotionToTheEnd) {
  // SDL's finger ids 1000 and 77, on two different touch devices, become 0 and 1 in order of
  // arrival. The second lands at 0.1 * 1080 = 108 and 0.9 * 1920 = 1728.
  EXPECT_EQ(Frame({FingerEvent(SDL_FINGERDOWN, 1000, 0.5f, 0.5f), FingerEvent(SDL_FINGERDOWN, 77, 0.1f, 0.1f, 9)}),
            "touch 0 Began (540, 960) d(0, 0), touch 1 Began (108, 1728) d(0, 0)");
  // The first finger's drag turns the view; touches never press a mouse button.
  EXPECT_EQ(Frame({FingerEvent(SDL_FINGERMOTION, 1000, 0.6f, 0.5f)}),
            "Mouse X 10.8, touch 0 Moved (648, 960) d(108, 0), touch 1 Stationary (108, 1728) d(0, 0)");
  // The lift carries a new position as well, so the last 0.1 of the width, 108 pixels, still
  // counts as a drag in the frame that ends the touch.
  EXPECT_EQ(Frame({FingerEvent(SDL_FINGERUP, 1000, 0.7f, 0.5f)}),
            "Mouse X 10.8, touch 0 Ended (756, 960) d(108, 0), touch 1 Stationary (108, 1728) d(0, 0)");
  // There is no Mouse X here, because a finger that has just landed has not dragged yet. It takes
  // id 0 but is listed after touch 1, which has been down longer.
  EXPECT_EQ(Frame({FingerEvent(SDL_FINGERDOWN, 5, 0.0f, 1.0f)}),
            "touch 1 Stationary (108, 1728) d(0, 0), touch 0 Began (0, 0) d(0, 0)")
      << "a lifted finger's id is free again";
}

TEST_F(SdlInputSourceTest, ReleasedButtonsAndKeysReportUpOnce) {
  Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 1919), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)});
  // A repeat of a key that is already held is not a second press, so the frame reports it as held
  // without a new down.
  EXPECT_EQ(Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1)}), "held 1, key held Space");
  EXPECT_EQ(Frame({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 1919), KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)}),
            "up 1, key up Space");
  EXPECT_EQ(Frame({}), "");
}

TEST_F(SdlInputSourceTest, DrainsSdlsQueueWhenEventsRun) {
  // SDL counts these initialisations, so the SDL_QuitSubSystem call below has to balance this one.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::vector<Uint32> others;
  // The handler keeps a reference to the local vector, so no frame may run once the test body has
  // ended.
  sdl.SetOtherEventHandler([&](const SDL_Event& e) { others.push_back(e.type); });

  world.Step();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // The button is consumed as input and does not reach the handler, while the quit event both sets
  // the flag and is passed on.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(sdl.IsQuitRequested());
  EXPECT_EQ(others, std::vector<Uint32>{SDL_QUIT});
}

}  // namespace
}  // namespace sw::test
