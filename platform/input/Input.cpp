/*
 * Forwards each static input call to the input system of the running world, looked up through
 * WorldServices anew on every call, so no pointer is kept here that could outlast its world.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
// Passes the caller's own name on, so the lookup knows which call asked.
InputSystem& Bound(const char* call) { return *WorldServices::Get(call).input; }
}  // namespace

// Uses Find rather than Get, so code that may run with no world can test for null instead of
// catching.
InputSystem* Input::GetSystem() {
  const WorldServices* services = WorldServices::Find();
  return services != nullptr ? services->input : nullptr;
}

bool Input::GetMouseButtonDown(int button) { return Bound("Input::GetMouseButtonDown").GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return Bound("Input::GetMouseButton").GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return Bound("Input::GetMouseButtonUp").GetMouseButtonUp(button); }
float Input::GetAxisRaw(std::string_view name) { return Bound("Input::GetAxisRaw").GetAxisRaw(name); }
glm::vec2 Input::GetMousePosition() { return Bound("Input::GetMousePosition").GetMousePosition(); }

int Input::GetTouchCount() { return static_cast<int>(Bound("Input::GetTouchCount").GetTouches().size()); }

// With 2 touches, indexes 0 and 1 pass and 2 throws. The touch is returned by value, so it stays
// valid after the next frame rebuilds the list.
Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = Bound("Input::GetTouch").GetTouches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                            std::to_string(touches.size()) + " touches this frame)");
  }
  return touches[static_cast<size_t>(index)];
}

// The reference is to the system's own list, which BeginFrame clears and refills; copy it to keep
// touches across frames.
const std::vector<Touch>& Input::GetTouches() { return Bound("Input::GetTouches").GetTouches(); }

int Input::GetScreenWidth() { return Bound("Input::GetScreenWidth").GetScreenWidth(); }
int Input::GetScreenHeight() { return Bound("Input::GetScreenHeight").GetScreenHeight(); }

bool Input::GetKeyDown(Key key) { return Bound("Input::GetKeyDown").GetKeyDown(key); }
bool Input::GetKey(Key key) { return Bound("Input::GetKey").GetKey(key); }
bool Input::GetKeyUp(Key key) { return Bound("Input::GetKeyUp").GetKeyUp(key); }

}  // namespace sw
