/*
 * Combines two inputs into the window's capture state: the world's lock flag and freed_, which
 * records that Esc took the cursor back. Filter changes freed_ as events arrive, and Apply passes
 * the result to the window once a frame. Returning 0 from Filter drops an event, 1 lets it
 * through.
 */
#include "platform/input/CursorCapture.h"

#include <stdexcept>

#include <SDL.h>

#include "platform/input/CursorState.h"
#include "platform/input/CursorTarget.h"

namespace sw {

namespace {

CursorCapture* active = nullptr;

}  // namespace

CursorCapture::CursorCapture(CursorTarget& window, const CursorState& cursor)
    : window_(window), cursor_(cursor), seenChanges_(cursor.GetChangeCount()) {
  if (active != nullptr) throw std::logic_error("one cursor capture at a time");
  active = this;
  SDL_SetEventFilter(&CursorCapture::Filter, this);
}

CursorCapture::~CursorCapture() {
  SDL_SetEventFilter(nullptr, nullptr);
  active = nullptr;
  window_.SetCursorCaptured(false);
}

void CursorCapture::Apply() {
  // A lock the game asked for after Esc (a panel closed) captures again.
  if (cursor_.GetChangeCount() != seenChanges_) {
    seenChanges_ = cursor_.GetChangeCount();
    // Only a change that ends locked clears the flag. An unlock and relock between two frames
    // raises the count by 2 and still captures again.
    if (cursor_.IsLocked()) freed_ = false;
  }
  window_.SetCursorCaptured(cursor_.IsLocked() && !freed_);
}

int CursorCapture::Filter(void* self, SDL_Event* event) {
  auto& capture = *static_cast<CursorCapture*>(self);
  switch (event->type) {
    case SDL_KEYDOWN:
      // Auto-repeat is skipped, so an Esc still held down after a click has recaptured doesn't
      // free the cursor again.
      if (event->key.keysym.scancode == SDL_SCANCODE_ESCAPE && event->key.repeat == 0) capture.freed_ = true;
      return 1;
    case SDL_MOUSEBUTTONDOWN:
      if (event->button.which == SDL_TOUCH_MOUSEID || !capture.freed_ || !capture.cursor_.IsLocked()) return 1;
      capture.freed_ = false;
      capture.swallowRelease_ |= 1u << (event->button.button & 31u);
      return 0;
    case SDL_MOUSEBUTTONUP: {
      const uint32_t bit = 1u << (event->button.button & 31u);
      // fetch_and returns the mask from before the clear, so one atomic step both tests and
      // forgets the button; its next release gets through.
      if ((capture.swallowRelease_.fetch_and(~bit) & bit) != 0) return 0;
      return 1;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return capture.freed_ && capture.cursor_.IsLocked() ? 0 : 1;
    default:
      return 1;
  }
}

}  // namespace sw
