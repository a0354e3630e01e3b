#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"

namespace sw {

namespace {
InputSystem* bound = nullptr;
const std::vector<Touch> noTouches;
}  // namespace

void Input::Bind(InputSystem* system) { bound = system; }
InputSystem* Input::GetSystem() { return bound; }

bool Input::GetMouseButtonDown(int button) { return bound != nullptr && bound->GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return bound != nullptr && bound->GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return bound != nullptr && bound->GetMouseButtonUp(button); }
float Input::GetAxisRaw(std::string_view name) { return bound != nullptr ? bound->GetAxisRaw(name) : 0.0f; }
glm::vec2 Input::GetMousePosition() { return bound != nullptr ? bound->GetMousePosition() : glm::vec2(0.0f); }

int Input::GetTouchCount() { return static_cast<int>(GetTouches().size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = GetTouches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                            std::to_string(touches.size()) + " touches this frame)");
  }
  return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::GetTouches() { return bound != nullptr ? bound->GetTouches() : noTouches; }

int Input::GetScreenWidth() { return bound != nullptr ? bound->GetScreenWidth() : InputSystem::kDefaultScreenWidth; }
int Input::GetScreenHeight() { return bound != nullptr ? bound->GetScreenHeight() : InputSystem::kDefaultScreenHeight; }

bool Input::GetKeyDown(Key key) { return bound != nullptr && bound->GetKeyDown(key); }
bool Input::GetKey(Key key) { return bound != nullptr && bound->GetKey(key); }
bool Input::GetKeyUp(Key key) { return bound != nullptr && bound->GetKeyUp(key); }

}  // namespace sw
