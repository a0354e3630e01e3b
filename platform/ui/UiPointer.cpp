/*
 * Turns touches and the left mouse button into button presses and clicks. Each press is remembered
 * from the frame it lands until release, and Track repeats the hit test for it on every update in
 * between. Touches are handled first, then the mouse.
 */
#include "platform/ui/UiPointer.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"

namespace sw {
namespace {

constexpr int kLeftButton = 0;

// Follows the pointer: pressed while over the button, and on release clicked when still over it.
void Track(const Scene& scene, Button& button, glm::vec2 point, bool released) {
  // A full hit test, so something that comes to cover the button counts as moving off it.
  const bool over = UiInput::FindButtonAt(scene, point) == &button;
  button.SetPressed(over && !released);
  if (over && released) button.Click();
}

}  // namespace

void UiPointer::Update(const Scene& scene, InputSystem& input) {
  for (const Touch& touch : input.GetTouches()) {
    auto press =
        std::find_if(touches_.begin(), touches_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      if (Button* button = UiInput::FindButtonAt(scene, touch.position)) {
        button->SetPressed(true);
        input.ClaimTouch(touch.fingerId);
        touches_.push_back({touch.fingerId, button});
      }
      continue;
    }
    // This finger did not begin on a button, so sliding onto one does nothing.
    if (press == touches_.end()) continue;
    if (!press->button) {  // destroyed under the finger
      // The entry is kept until the finger lifts, and the finger presses nothing else meanwhile.
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) touches_.erase(press);
      continue;
    }
    if (touch.phase == TouchPhase::Canceled) {
      press->button->SetPressed(false);
      touches_.erase(press);
      continue;
    }
    const bool released = touch.phase == TouchPhase::Ended;
    // Copied because the erase below invalidates press.
    Ref<Button> button = press->button;
    if (released) touches_.erase(press);
    Track(scene, *button, touch.position, released);
  }

  if (input.GetCursor().IsLocked()) {
    // Capturing the cursor drops a held mouse press without a click.
    if (mouse_) mouse_->SetPressed(false);
    mouse_ = nullptr;
    return;
  }
  const glm::vec2 point = input.GetMousePosition();
  if (input.GetMouseButtonDown(kLeftButton)) {
    if (Button* button = UiInput::FindButtonAt(scene, point)) {
      input.ConsumeMouseButtonDown(kLeftButton);
      button->SetPressed(true);
      mouse_ = button;
      return;
    }
  }
  if (!mouse_) return;
  const bool released = !input.GetMouseButton(kLeftButton);
  Ref<Button> button = mouse_;
  // Forgotten before Track, which may run the click.
  if (released) mouse_ = nullptr;
  Track(scene, *button, point, released);
}

}  // namespace sw
