/*
 * Builds the one-line text that input tests compare, by querying Input for buttons, keys, axes,
 * pointer, touches and screen size in that fixed order and writing just what stands out.
 */
#include "tests/platform/input/InputReport.h"

#include <sstream>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace sw::test {

std::string InputReport() {
  std::ostringstream out;
  const char* separator = "";
  // Call this only once there is something to print, as each call writes the pending separator;
  // the first writes an empty one.
  auto item = [&]() -> std::ostringstream& {
    out << separator;
    separator = ", ";
    return out;
  };
  for (int b = 0; b < InputSystem::kMouseButtonCount; ++b) {
    if (Input::GetMouseButtonDown(b)) item() << "down " << b;
    if (Input::GetMouseButton(b)) item() << "held " << b;
    if (Input::GetMouseButtonUp(b)) item() << "up " << b;
  }
  for (int k = 0; k < kKeyCount; ++k) {
    const auto key = static_cast<Key>(k);
    if (Input::GetKeyDown(key)) item() << "key down " << KeyName(key);
    if (Input::GetKey(key)) item() << "key held " << KeyName(key);
    if (Input::GetKeyUp(key)) item() << "key up " << KeyName(key);
  }
  for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    if (const float value = Input::GetAxisRaw(axis); value != 0.0f) item() << axis << " " << value;
  }
  // The pointer keeps its place between frames, so it shows up in quiet frames too, except at (0,
  // 0).
  if (const glm::vec2 at = Input::GetMousePosition(); at != glm::vec2(0.0f)) {
    item() << "at (" << at.x << ", " << at.y << ")";
  }
  for (const Touch& t : Input::GetTouches()) {
    // The phase's number indexes the name table, so the table must stay in enumerator order from
    // 0.
    item() << "touch " << t.fingerId << " " << EnumInfo<TouchPhase>::kValues[static_cast<int>(t.phase)].second << " ("
           << t.position.x << ", " << t.position.y << ") d(" << t.deltaPosition.x << ", " << t.deltaPosition.y << ")";
  }
  if (Input::GetScreenWidth() != Screen::kDefaultWidth || Input::GetScreenHeight() != Screen::kDefaultHeight) {
    item() << "screen " << Input::GetScreenWidth() << "x" << Input::GetScreenHeight();
  }
  return out.str();
}

}  // namespace sw::test
