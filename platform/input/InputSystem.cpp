/*
 * Turns a frame's raw input events into the state that game code reads. BeginFrame drives it: it
 * resets the per-frame flags, polls the source, applies the events in order, settles the touch
 * phases and dispatches the finger events last. The getters then read that state until the next
 * BeginFrame. Touches and fingers are kept separately: touchRecords_ feeds touches_, while
 * fingers_ feeds the event queue and can also hold a finger driven by the mouse.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace sw {

// The clock and screen are held by reference, so both must outlive the system.
InputSystem::InputSystem(const Clock& clock, Screen& screen) : clock_(clock), screen_(screen) {}
InputSystem::~InputSystem() = default;

namespace {
// The screen width at which one pixel of touch drag counts as one pixel of mouse motion.
constexpr float kLookReferenceWidth = 1080.0f;  // px
}  // namespace

void InputSystem::BeginFrame() {
  buttonsDown_.reset();
  buttonsUp_.reset();
  keysDown_.reset();
  keysUp_.reset();
  mouseDelta_ = glm::vec2(0.0f);
  wheelSteps_ = 0.0f;

  // An ended touch is listed with its end phase for one frame; this drops it at the start of the
  // following one.
  std::erase_if(touchRecords_, [](const TouchRecord& r) { return r.endShown; });
  for (TouchRecord& r : touchRecords_) {
    r.began = false;
    r.frameStart = r.touch.position;
    // The tap began and ended last frame and showed only Began. Its end is set here with no
    // motion, and endShown makes FinishTouchPhases leave the phase alone and the next BeginFrame
    // drop the record.
    if (r.endDeferred) {
      r.endDeferred = false;
      r.endShown = true;
      r.touch.phase = r.endPhase;
      r.touch.deltaPosition = glm::vec2(0.0f);
    }
  }

  const float delta = clock_.UnscaledDelta();
  // Ages advance before the events are applied, so a finger pressed this frame does not gain this
  // frame's delta.
  for (Finger& finger : fingers_) finger.age += delta;
  // The queue must be emptied before the lift below, which may already add an Up event for this
  // frame.
  fingerQueue_.clear();
  // If simulation was switched off while a button was held, the mouse's finger is lifted here;
  // with no such finger this does nothing.
  if (!simulateFingers_) LiftFinger(Finger::kMouseFingerId);

  events_.clear();
  if (source_ != nullptr) source_->Poll(clock_.FrameCount(), events_);
  for (const InputEvent& event : events_) Apply(event);

  FinishTouchPhases();
  // Runs after the presses and lifts: a finger still down gets an Update, even in the frame of its
  // Down, while one lifted this frame does not.
  for (size_t i = 0; i < fingers_.size(); ++i) QueueFingerEvent(FingerEventKind::Update, i);
  // Comes last, so callbacks see the finished buttons, axes and touches of this frame.
  DispatchFingerEvents();
}

void InputSystem::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::MouseDown:
      // A repeated down for a held button is dropped, so went-down marks a real change only. The
      // none() test below must run before the button's bit is set.
      if (event.code < 0 || event.code >= kMouseButtonCount || buttons_[event.code]) return;
      // The mouse's finger goes down with the first button held and up with the last one released.
      if (buttons_.none() && simulateFingers_) PressFinger(Finger::kMouseFingerId, mousePosition_);
      buttons_[event.code] = true;
      buttonsDown_[event.code] = true;
      return;
    case InputEventType::MouseUp:
      // A press and release in one frame leaves both the went-down and went-up flags set while the
      // button reads as not held.
      if (event.code < 0 || event.code >= kMouseButtonCount || !buttons_[event.code]) return;
      buttons_[event.code] = false;
      buttonsUp_[event.code] = true;
      if (buttons_.none()) LiftFinger(Finger::kMouseFingerId);
      return;
    case InputEventType::MouseMove:
      mouseDelta_ += event.delta;
      mousePosition_ += event.delta;
      MoveFinger(Finger::kMouseFingerId, mousePosition_);
      return;
    case InputEventType::MouseAt:
      mousePosition_ = ToScreen(event.position, event.space);
      MoveFinger(Finger::kMouseFingerId, mousePosition_);
      return;
    case InputEventType::Wheel:
      wheelSteps_ += event.steps;
      return;
    case InputEventType::TouchDown: {
      if (event.code < 0) return;  // negative ids are the mouse's
      // A second down without an up cancels the old touch. Its record stays to report Canceled, so
      // one frame can list the same finger id twice. The old finger must be lifted before the new
      // press, or two fingers would share an id.
      if (TouchRecord* old = FindLiveTouch(event.code)) EndTouch(*old, TouchPhase::Canceled);
      TouchRecord& r = touchRecords_.emplace_back();
      r.touch.fingerId = event.code;
      r.touch.position = ToScreen(event.position, event.space);
      r.frameStart = r.touch.position;
      r.began = true;
      PressFinger(event.code, r.touch.position);
      return;
    }
    case InputEventType::TouchMove:
      if (TouchRecord* r = FindLiveTouch(event.code)) {
        r->touch.position = ToScreen(event.position, event.space);
        MoveFinger(event.code, r->touch.position);
      }
      return;
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      if (TouchRecord* r = FindLiveTouch(event.code)) {
        // The last position is stored before the end, so the final delta and the finger's Up event
        // include the last stretch of motion.
        if (event.hasPosition) {
          r->touch.position = ToScreen(event.position, event.space);
          MoveFinger(event.code, r->touch.position);
        }
        EndTouch(*r, event.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
      }
      return;
    case InputEventType::KeyDown:
      if (event.code < 0 || event.code >= kKeyCount || keys_[event.code]) return;
      keys_[event.code] = true;
      keysDown_[event.code] = true;
      return;
    case InputEventType::KeyUp:
      if (event.code < 0 || event.code >= kKeyCount || !keys_[event.code]) return;
      keys_[event.code] = false;
      keysUp_[event.code] = true;
      return;
    case InputEventType::ScreenSize:
      SetScreenSize(event.size.x, event.size.y);
      return;
  }
}

// On a screen 600 px high, window row 0 becomes 599 and row 599 becomes 0, while a normalized y of
// 0.25 becomes 450.
glm::vec2 InputSystem::ToScreen(glm::vec2 position, PositionSpace space) const {
  const auto w = static_cast<float>(screen_.GetWidth());
  const auto h = static_cast<float>(screen_.GetHeight());
  switch (space) {
    case PositionSpace::Screen:
      return position;
    case PositionSpace::WindowTopLeft:
      return {position.x, h - 1.0f - position.y};
    case PositionSpace::NormalizedTopLeft:
      return {position.x * w, (1.0f - position.y) * h};
  }
  return position;
}

// Ended records can still be waiting to be reported under the same id, so they are skipped.
InputSystem::TouchRecord* InputSystem::FindLiveTouch(int fingerId) {
  for (TouchRecord& r : touchRecords_) {
    if (r.touch.fingerId == fingerId && !r.ended) return &r;
  }
  return nullptr;
}

// Only marks the record; FinishTouchPhases turns endPhase into the visible phase. The finger, by
// contrast, is lifted at once.
void InputSystem::EndTouch(TouchRecord& record, TouchPhase phase) {
  record.ended = true;
  record.endPhase = phase;
  LiftFinger(record.touch.fingerId);
}

void InputSystem::FinishTouchPhases() {
  touches_.clear();
  for (TouchRecord& r : touchRecords_) {
    if (r.began) {
      // A tap that begins and ends in one frame still shows Began; its end shows next frame.
      r.touch.phase = TouchPhase::Began;
      r.touch.deltaPosition = glm::vec2(0.0f);
      r.endDeferred = r.ended;
    } else if (!r.endShown) {
      // This is the net motion over the frame, so a touch that moves away and returns to its
      // starting point reads Stationary.
      r.touch.deltaPosition = r.touch.position - r.frameStart;
      if (r.ended) {
        r.touch.phase = r.endPhase;
        r.endShown = true;
      } else {
        r.touch.phase = r.touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    touches_.push_back(r.touch);
  }
  if (!touchDragsLook_) return;
  // Only the first touch that is unclaimed and not new this frame counts, even if it is still, so
  // two fingers never add up. On a 540 px wide screen a 10 px drag adds 20. mousePosition_ is left
  // alone.
  for (const TouchRecord& r : touchRecords_) {
    if (r.claimed || r.began) continue;
    mouseDelta_ += r.touch.deltaPosition * (kLookReferenceWidth / static_cast<float>(screen_.GetWidth()));
    break;
  }
}

// The claim lives on the record, so the same finger id starts unclaimed at its next press.
void InputSystem::ClaimTouch(int fingerId) {
  if (TouchRecord* record = FindLiveTouch(fingerId)) record->claimed = true;
}

// Held and went-up are untouched, so the release is still seen.
void InputSystem::ConsumeMouseButtonDown(int button) {
  if (CheckButton(button)) buttonsDown_[button] = false;
}

// Takes the lowest free index: with 0 and 2 in use the new finger gets 1. An index is therefore
// not a position in fingers_.
void InputSystem::PressFinger(int fingerId, glm::vec2 position) {
  int index = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == index; })) ++index;
  Finger& finger = fingers_.emplace_back();
  finger.index = index;
  finger.fingerId = fingerId;
  finger.screenPosition = position;
  finger.startScreenPosition = position;
  fingersReported_.push_back(position);
  QueueFingerEvent(FingerEventKind::Down, fingers_.size() - 1);
}

void InputSystem::MoveFinger(int fingerId, glm::vec2 position) {
  for (Finger& finger : fingers_) {
    if (finger.fingerId == fingerId) finger.screenPosition = position;
  }
}

// The event copies the finger, so it is queued before the erase. Both vectors lose the same
// position to stay parallel.
void InputSystem::LiftFinger(int fingerId) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].fingerId != fingerId) continue;
    QueueFingerEvent(FingerEventKind::Up, i);
    fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    fingersReported_.erase(fingersReported_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// The delta runs from the finger's previous event, so no motion is counted twice: down at x 100
// and moved to 110 gives the next event 10, and the one after gives 0 if it stays there.
void InputSystem::QueueFingerEvent(FingerEventKind kind, size_t fingerIndex) {
  Finger finger = fingers_[fingerIndex];
  finger.screenDelta = finger.screenPosition - fingersReported_[fingerIndex];
  fingersReported_[fingerIndex] = finger.screenPosition;
  fingerQueue_.emplace_back(kind, finger);
}

void InputSystem::DispatchFingerEvents() {
  // By index and by value: a callback may call back into the system.
  for (size_t i = 0; i < fingerQueue_.size(); ++i) {
    const auto [kind, finger] = fingerQueue_[i];
    fingerEvents_.Dispatch(kind, finger);
  }
  fingerQueue_.clear();
}

bool InputSystem::CheckButton(int button) const {
  if (button >= 0 && button < kMouseButtonCount) return true;
  if (reportedButtons_.insert(button).second) {
    Log::Error("Input: there is no mouse button " + std::to_string(button) +
               " (0 left, 1 right, 2 middle, 3 back, 4 forward); reading false");
  }
  return false;
}

// CheckButton must come first: it guards the bitset index, which operator[] does not check.
bool InputSystem::GetMouseButtonDown(int button) const { return CheckButton(button) && buttonsDown_[button]; }
bool InputSystem::GetMouseButton(int button) const { return CheckButton(button) && buttons_[button]; }
bool InputSystem::GetMouseButtonUp(int button) const { return CheckButton(button) && buttonsUp_[button]; }

// A key at or past kKeyCount reads false without a log entry, unlike a bad mouse button.
bool InputSystem::GetKeyDown(Key key) const {
  return static_cast<int>(key) < kKeyCount && keysDown_[static_cast<int>(key)];
}
bool InputSystem::GetKey(Key key) const { return static_cast<int>(key) < kKeyCount && keys_[static_cast<int>(key)]; }
bool InputSystem::GetKeyUp(Key key) const {
  return static_cast<int>(key) < kKeyCount && keysUp_[static_cast<int>(key)];
}

// Sensitivity scales the two pointer axes, including any touch drag added to mouseDelta_, but not
// the wheel.
float InputSystem::GetAxisRaw(std::string_view name) const {
  if (name == kAxisMouseX) return mouseDelta_.x * mouseSensitivity_;
  if (name == kAxisMouseY) return mouseDelta_.y * mouseSensitivity_;
  if (name == kAxisScrollWheel) return wheelSteps_;
  if (reportedAxes_.emplace(name).second) {
    Log::Error("Input: unknown axis \"" + std::string(name) + "\" (there are \"Mouse X\", \"Mouse Y\" and " +
               "\"Mouse ScrollWheel\"); reading 0");
  }
  return 0.0f;
}

void InputSystem::SetScreenSize(int width, int height) {
  const int oldWidth = screen_.GetWidth(), oldHeight = screen_.GetHeight();
  if (!screen_.SetSize(width, height)) {
    Log::Error("Input: a screen size must be at least 1 x 1 px, got " + std::to_string(width) + " x " +
               std::to_string(height) + "; keeping " + std::to_string(oldWidth) + " x " + std::to_string(oldHeight));
  }
}

// Infinity or NaN would spread into the axes. Zero and negative values are accepted: zero stills
// the pointer axes and a negative value reverses them.
void InputSystem::SetMouseSensitivity(float sensitivity) {
  if (!std::isfinite(sensitivity)) {
    Log::Error("Input: mouse sensitivity must be a finite number; keeping " + std::to_string(mouseSensitivity_));
    return;
  }
  mouseSensitivity_ = sensitivity;
}

}  // namespace sw
