/*
 * Pushes key, click and motion events at a test window and checks when the mouse is captured and
 * which events the game still sees. The fixture joins a world that reads its input from SDL to a
 * capture built on the window and that world's cursor. A test pushes events, runs Frame() and then
 * reads the window and Input. The cursor is freed in two ways, by Esc and by the game's own
 * unlock, and the next click is treated differently after each.
 */
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Cursor.h"
#include "platform/input/CursorCapture.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/loop/Window.h"
#include "tests/platform/render/FrameProbe.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Events pushed onto SDL's queue go through the capture's filter, then to the game through the SDL input source.
class CursorCaptureTest : public ::testing::Test {
 protected:
  // The order matters: the capture needs both the window and the world's cursor. If the window
  // fails to open, the assertion leaves SetUp and GoogleTest skips the test body.
  void SetUp() override {
    window = OpenTestWindow();
    ASSERT_NE(window, nullptr);
    world = std::make_unique<TestWorld>();
    (*world)->GetInput().SetSource(std::make_unique<SdlInputSource>());
    capture = std::make_unique<CursorCapture>(*window, (*world)->GetInput().GetCursor());
  }
  // The reverse of SetUp, so the capture goes before the window and the cursor it was given.
  void TearDown() override {
    capture.reset();
    world.reset();
    window.reset();
  }

  // Apply comes after the step, so it works with the lock state that the step's events left.
  void Frame() {
    world->Step();
    capture->Apply();
  }
  // SDL copies the event into its queue, so the address of a parameter is enough.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    return e;
  }
  static SDL_Event Click(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    return e;
  }
  static SDL_Event Move(int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 100;
    e.motion.xrel = dx;
    return e;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<CursorCapture> capture;
};

// The game asks for the lock once and never takes it back, so the release on Esc and the capture
// on the click are not its doing.
TEST_F(CursorCaptureTest, EscFreesTheCursorAndTheClickThatTakesItBackNeverReachesTheGame) {
  Cursor::SetLocked(true);
  Frame();
  EXPECT_TRUE(window->IsCursorCaptured());

  Push(Escape());
  Frame();
  EXPECT_FALSE(window->IsCursorCaptured());
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "the game still hears Esc";
  Push(Move(40));
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "moving the freed mouse away does not turn the view";

  Push(Click(SDL_MOUSEBUTTONDOWN));
  Frame();
  EXPECT_TRUE(window->IsCursorCaptured());
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "taking the cursor back shrinks nothing";
  // The release comes a frame after its press; if only the press were held back, the game would
  // see a button go up that never went down.
  Push(Click(SDL_MOUSEBUTTONUP));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "nor does its release";

  Push(Move(40));
  Push(Click(SDL_MOUSEBUTTONDOWN));
  Frame();
  EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0.0f) << "looking works again";
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "and so does the next click";
}

TEST_F(CursorCaptureTest, APanelFreesTheCursorForItsButtonsAndClosingItCapturesAgainEvenAfterEsc) {
  Cursor::SetLocked(true);
  Frame();
  Cursor::SetLocked(false);  // a panel is up
  Frame();
  EXPECT_FALSE(window->IsCursorCaptured());
  Push(Click(SDL_MOUSEBUTTONDOWN));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "clicks reach the panel";
  EXPECT_FALSE(window->IsCursorCaptured());

  // Esc is pressed while the panel already has the cursor free; it must not keep the next lock
  // from capturing.
  Push(Escape());
  Frame();
  Cursor::SetLocked(true);  // the panel closed
  Frame();
  EXPECT_TRUE(window->IsCursorCaptured());
}

}  // namespace
}  // namespace sw::test
