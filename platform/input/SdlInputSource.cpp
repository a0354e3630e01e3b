/*
 * Turns SDL events into InputEvents. Feed translates one event and appends the result to pending_,
 * in order of arrival; Poll first drains SDL's queue through Feed, then hands pending_ over and
 * empties it. Events fed directly between two polls therefore come out ahead of those the next
 * Poll drains. For touches, fingers_ links SDL's pair of ids to a small id from finger down to
 * finger up.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace sw {

namespace {

// SDL counts left, middle, right from 1, while the input system wants left, right, middle from 0,
// so subtracting 1 would swap the last two. Feed drops a button that gives nullopt.
std::optional<int> ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return std::nullopt;
  }
}

// The three range branches need Key to list A to Z, Digit1 to Digit9 and F1 to F12 without gaps
// and in SDL's order: SDL_SCANCODE_D lies 3 past A, so it gives the Key 3 past Key::A.
std::optional<Key> KeyFromSdl(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1 ... 9, 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // the phone's back button
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    default:
      return std::nullopt;
  }
}

// SDL places the mouse in points; the input's screen is in pixels, more of them than points on a high-density screen
// (a phone's browser, a laptop's).
glm::vec2 WindowPoint(uint32_t windowId, int32_t x, int32_t y) {
  const glm::vec2 point(static_cast<float>(x), static_cast<float>(y));
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  // With no window to measure, the point stays unscaled.
  if (window == nullptr) return point;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // Guards the division below against a window reported with no size.
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return point;
  // In a window of 400 x 800 points and 800 x 1600 pixels, (100, 50) becomes (200, 100). The
  // origin stays top-left, which callers declare with PositionSpace::WindowTopLeft.
  return point *
         glm::vec2(static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h));
}

}  // namespace

// The hint belongs to SDL as a whole, not to this object, and stays set after it is gone.
SdlInputSource::SdlInputSource() { SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); }

SdlInputSource::~SdlInputSource() = default;

// True means the event was recognised as input, even if it was dropped and nothing was queued, so
// made-up mouse events and key repeats never reach the other-event handler.
bool SdlInputSource::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const std::optional<int> button = ButtonFromSdl(event.button.button);
      if (!button) return true;
      // The position goes in ahead of the button, so the press or release happens where SDL
      // reported it even when no motion came before.
      pending_.push_back(InputEvent::MouseAt(WindowPoint(event.button.windowID, event.button.x, event.button.y),
                                             PositionSpace::WindowTopLeft));
      pending_.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(*button)
                                                           : InputEvent::MouseUp(*button));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      // SDL's yrel grows downwards, so it is negated: -5 becomes 5 up. The absolute position
      // follows the motion and has the last word on where the pointer is, so summed motions cannot
      // make it drift.
      pending_.push_back(
          InputEvent::MouseMove({static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}));
      pending_.push_back(InputEvent::MouseAt(WindowPoint(event.motion.windowID, event.motion.x, event.motion.y),
                                             PositionSpace::WindowTopLeft));
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // Whole steps from events filled in without the precise value.
      float steps = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      // A flipped wheel reports the opposite sign; turning it back keeps positive away from the
      // user.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      // A purely horizontal scroll has no vertical steps and queues nothing.
      if (steps != 0.0f) pending_.push_back(InputEvent::Wheel(steps));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = event.tfinger;
      if (t.touchId == SDL_MOUSE_TOUCHID) return true;
      // SDL gives finger positions as fractions of the window, so they skip WindowPoint and go out
      // as NormalizedTopLeft.
      const glm::vec2 at(t.x, t.y);
      if (event.type == SDL_FINGERDOWN) {
        pending_.push_back(
            InputEvent::TouchDown(PressFinger(t.touchId, t.fingerId), at, PositionSpace::NormalizedTopLeft));
        return true;
      }
      const int found = FindFinger(t.touchId, t.fingerId);
      if (found < 0) return true;  // went down before we were listening
      const int id = fingers_[static_cast<size_t>(found)].fingerId;
      if (event.type == SDL_FINGERMOTION) {
        pending_.push_back(InputEvent::TouchMove(id, at, PositionSpace::NormalizedTopLeft));
      } else {
        pending_.push_back(InputEvent::TouchUp(id, at, PositionSpace::NormalizedTopLeft));
        // The small id was read before this erase; from here on PressFinger may give it to another
        // finger.
        fingers_.erase(fingers_.begin() + found);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return true;
      const std::optional<Key> key = KeyFromSdl(event.key.keysym.scancode);
      if (!key) return true;
      pending_.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
        pending_.push_back(InputEvent::ScreenSize(event.window.data1, event.window.data2));
      }
      return false;  // the window wants it too
    default:
      return false;
  }
}

void SdlInputSource::Poll(int64_t /*frame*/, std::vector<InputEvent>& out) {
  // Without SDL's event subsystem there is no queue to drain, and only events given to Feed come
  // out.
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (Feed(event)) continue;
      // Stays set once raised; the handler below still receives the quit event as well.
      if (event.type == SDL_QUIT) quitRequested_ = true;
      if (otherEvents_) otherEvents_(event);
    }
  }
  // Appends, so whatever the caller already has in out is kept.
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

// Both ids must match, because a finger id is only meaningful within its own touch device.
int SdlInputSource::FindFinger(int64_t touchId, int64_t sdlFingerId) const {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].touchId == touchId && fingers_[i].sdlFingerId == sdlFingerId) return static_cast<int>(i);
  }
  return -1;
}

int SdlInputSource::PressFinger(int64_t touchId, int64_t sdlFingerId) {
  // A finger that goes down again without having been seen lifting keeps its id; the system cancels the old touch.
  const int found = FindFinger(touchId, sdlFingerId);
  if (found >= 0) return fingers_[static_cast<size_t>(found)].fingerId;
  // Tries ids upwards from 0 until no finger holds one: with 0 and 2 down, the next finger gets 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const SdlFinger& f) { return f.fingerId == id; })) ++id;
  fingers_.push_back({touchId, sdlFingerId, id});
  return id;
}

}  // namespace sw
