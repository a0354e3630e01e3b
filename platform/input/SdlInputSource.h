#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;

namespace sw {

// Input from the devices through SDL. Each frame it hands over what was fed to it since the last frame, after
// draining SDL's own event queue when SDL's event subsystem is running.
//
// Mouse events that SDL makes up from touches are dropped, and SDL is told not to make touches from the mouse:
// a touch is never a mouse button, and the mouse is a finger only when the input system simulates one. Fingers
// get small ids, the lowest free when they go down. Keys come by physical position; key repeats are dropped.
class SdlInputSource final : public InputSource {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;

  SdlInputSource();
  ~SdlInputSource() override;

  // Takes the event into the next frame's input; false when it is not input (it is left to the caller).
  bool Feed(const SDL_Event& event);
  void Poll(int64_t frame, std::vector<InputEvent>& out) override;

  // Receives the events drained from SDL's queue that are not input (window, quit...).
  void SetOtherEventHandler(EventHandler handler) { otherEvents_ = std::move(handler); }
  // An SDL_QUIT came through the drained queue.
  bool IsQuitRequested() const { return quitRequested_; }

 private:
  struct SdlFinger {
    int64_t touchId = 0;
    int64_t sdlFingerId = 0;
    int fingerId = 0;
  };

  int FindFinger(int64_t touchId, int64_t sdlFingerId) const;  // index into fingers_, or -1
  int PressFinger(int64_t touchId, int64_t sdlFingerId);       // our finger id

  std::vector<InputEvent> pending_;
  std::vector<SdlFinger> fingers_;
  EventHandler otherEvents_;
  bool quitRequested_ = false;
};

}  // namespace sw
