#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace sw {

class InputSystem;

// Game code's view of this frame's input, from the running world's input system. With no world running, every
// call throws (see WorldServices) and GetSystem is null.
//
// Mouse buttons: 0 left, 1 right, 2 middle (3 back, 4 forward). Touches are never mouse buttons.
// Axes: "Mouse X" and "Mouse Y" are pointer pixels this frame times the mouse sensitivity (0.1 by default, so a
// 10 px move reads 1), positive right and up; "Mouse ScrollWheel" is wheel steps, positive away from the user.
// Positions are in pixels with the origin at the bottom left of the screen.
class Input {
 public:
  static InputSystem* GetSystem();

  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // went up this frame
  static float GetAxisRaw(std::string_view name);
  static glm::vec2 GetMousePosition();  // px, origin bottom-left

  static int GetTouchCount();
  static Touch GetTouch(int index);  // throws std::out_of_range outside 0 .. GetTouchCount() - 1
  static const std::vector<Touch>& GetTouches();

  static int GetScreenWidth();   // px
  static int GetScreenHeight();  // px

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
};

}  // namespace sw
