#pragma once

#include <bitset>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/CursorState.h"
#include "platform/input/Finger.h"
#include "platform/input/FingerEvents.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/screen/Screen.h"

namespace sw {

class Clock;

// The world's input: takes each frame's events from its source and holds what game code reads through Input and
// Fingers. Without a source there is simply no input.
class InputSystem {
 public:
  static constexpr float kDefaultMouseSensitivity = 0.1f;  // mouse axis units per pixel of pointer motion
  static constexpr int kMouseButtonCount = 5;              // left 0, right 1, middle 2, back 3, forward 4

  static constexpr std::string_view kAxisMouseX = "Mouse X";
  static constexpr std::string_view kAxisMouseY = "Mouse Y";
  static constexpr std::string_view kAxisScrollWheel = "Mouse ScrollWheel";

  // `clock` is the owning world's: finger ages and the source's frames follow it. Touch positions are in the pixels
  // of its `screen`.
  InputSystem(const Clock& clock, Screen& screen);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  template <class T>
  T& SetSource(std::unique_ptr<T> source) {
    T& ref = *source;
    source_ = std::move(source);
    return ref;
  }
  void ClearSource() { source_.reset(); }
  InputSource* GetSource() const { return source_.get(); }

  // The input phase: clears last frame's went-down, went-up and axes, applies this frame's events from the source,
  // sets the touch phases, then dispatches the finger events.
  void BeginFrame();

  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButton(int button) const;      // held
  bool GetMouseButtonUp(int button) const;    // went up this frame
  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  bool GetKeyUp(Key key) const;

  // "Mouse X" and "Mouse Y": pointer motion this frame times the sensitivity, positive right and up;
  // "Mouse ScrollWheel": wheel steps this frame, positive away from the user. Any other name is an error (logged
  // once per name) and reads 0.
  float GetAxisRaw(std::string_view name) const;
  glm::vec2 GetMouseDelta() const { return mouseDelta_; }        // px this frame, +y up
  glm::vec2 GetMousePosition() const { return mousePosition_; }  // px, origin bottom-left

  // Touches down this frame, and those that ended this frame, in the order they went down.
  const std::vector<Touch>& GetTouches() const { return touches_; }
  const std::vector<Finger>& GetFingers() const { return fingers_; }
  FingerEvents& GetFingerEvents() { return fingerEvents_; }
  // The world's wish for the mouse (see Cursor).
  CursorState& GetCursor() { return cursor_; }
  const CursorState& GetCursor() const { return cursor_; }

  int GetScreenWidth() const { return screen_.GetWidth(); }    // px
  int GetScreenHeight() const { return screen_.GetHeight(); }  // px
  // A resize that came as input; both must be 1 or more.
  void SetScreenSize(int width, int height);

  float GetMouseSensitivity() const { return mouseSensitivity_; }
  void SetMouseSensitivity(float sensitivity);  // must be finite

  // A touch's drag turns the view like the mouse: the first live touch that nothing has claimed adds its motion to
  // "Mouse X" and "Mouse Y", scaled to a 1080 px wide screen so a drag across any screen turns it as far. Touches
  // never press mouse buttons. On by default.
  bool GetTouchDragsLook() const { return touchDragsLook_; }
  void SetTouchDragsLook(bool drags) { touchDragsLook_ = drags; }
  // Keeps a live touch's motion out of the look axes from the next frame on, for as long as it is down (the UI
  // claims a finger that went down on a button).
  void ClaimTouch(int fingerId);
  // Hides a button's went-down of this frame from the rest of the frame (the UI took the click).
  void ConsumeMouseButtonDown(int button);

  bool GetSimulateFingersWithMouse() const { return simulateFingers_; }
  void SetSimulateFingersWithMouse(bool simulate) { simulateFingers_ = simulate; }

 private:
  struct TouchRecord {
    Touch touch;
    glm::vec2 frameStart{0.0f};  // px, where it was when the frame began
    bool began = false;          // went down this frame
    bool claimed = false;        // its motion is not the look's
    bool ended = false;          // lifted or cancelled, this frame or, after a same-frame tap, last frame
    bool endShown = false;       // its Ended or Canceled phase is reported this frame
    bool endDeferred = false;    // went down and ended in one frame: the end shows next frame
    TouchPhase endPhase = TouchPhase::Ended;
  };

  // Reports an out-of-range mouse button once per number; true when the button is valid.
  bool CheckButton(int button) const;
  void Apply(const InputEvent& event);
  glm::vec2 ToScreen(glm::vec2 position, PositionSpace space) const;
  TouchRecord* FindLiveTouch(int fingerId);
  void EndTouch(TouchRecord& record, TouchPhase phase);
  void FinishTouchPhases();

  void PressFinger(int fingerId, glm::vec2 position);
  void MoveFinger(int fingerId, glm::vec2 position);
  void LiftFinger(int fingerId);
  void QueueFingerEvent(FingerEventKind kind, size_t fingerIndex);
  void DispatchFingerEvents();

  const Clock& clock_;
  Screen& screen_;
  std::unique_ptr<InputSource> source_;
  std::vector<InputEvent> events_;

  std::bitset<kMouseButtonCount> buttons_;
  std::bitset<kMouseButtonCount> buttonsDown_;
  std::bitset<kMouseButtonCount> buttonsUp_;
  std::bitset<kKeyCount> keys_;
  std::bitset<kKeyCount> keysDown_;
  std::bitset<kKeyCount> keysUp_;

  glm::vec2 mouseDelta_{0.0f};     // px this frame
  glm::vec2 mousePosition_{0.0f};  // px
  float wheelSteps_ = 0.0f;        // this frame
  float mouseSensitivity_ = kDefaultMouseSensitivity;

  std::vector<TouchRecord> touchRecords_;
  std::vector<Touch> touches_;

  std::vector<Finger> fingers_;
  std::vector<glm::vec2> fingersReported_;  // px, parallel to fingers_: where each was at its last event
  std::vector<std::pair<FingerEventKind, Finger>> fingerQueue_;
  FingerEvents fingerEvents_;
  CursorState cursor_;
  bool simulateFingers_ = false;
  bool touchDragsLook_ = true;

  mutable std::set<std::string, std::less<>> reportedAxes_;
  mutable std::set<int> reportedButtons_;
};

}  // namespace sw
