#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace sw {

enum class InputEventType : uint8_t {
  MouseDown,    // button
  MouseUp,      // button
  MouseMove,    // delta; moves the pointer and feeds the mouse axes
  MouseAt,      // position; places the pointer without feeding the axes
  Wheel,        // steps
  TouchDown,    // fingerId, position
  TouchMove,    // fingerId, position
  TouchUp,      // fingerId, position when hasPosition
  TouchCancel,  // fingerId
  KeyDown,      // key
  KeyUp,        // key
  ScreenSize,   // size
};

// How an event's position reads; the system turns it into screen pixels (origin bottom-left) with the screen
// size in force when the event is applied, so a resize earlier in the same frame is taken into account.
enum class PositionSpace : uint8_t {
  Screen,             // px, origin bottom-left
  WindowTopLeft,      // px, origin top-left: pixel row y becomes height - 1 - y
  NormalizedTopLeft,  // fractions 0..1 of the screen, origin top-left
};

// One thing that happened at an input device, in the terms every source hands to the InputSystem.
struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  PositionSpace space = PositionSpace::Screen;
  bool hasPosition = true;
  int code = 0;              // mouse button 0..4, finger id, or Key
  glm::vec2 position{0.0f};  // see space
  glm::vec2 delta{0.0f};     // px, +x right, +y up
  float steps = 0.0f;        // wheel steps, positive away from the user
  glm::ivec2 size{0};        // px

  static InputEvent MouseDown(int button) { return Coded(InputEventType::MouseDown, button); }
  static InputEvent MouseUp(int button) { return Coded(InputEventType::MouseUp, button); }
  static InputEvent MouseMove(glm::vec2 delta) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.delta = delta;
    return e;
  }
  static InputEvent MouseAt(glm::vec2 position, PositionSpace space = PositionSpace::Screen) {
    return Placed(InputEventType::MouseAt, 0, position, space);
  }
  static InputEvent Wheel(float steps) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.steps = steps;
    return e;
  }
  static InputEvent TouchDown(int fingerId, glm::vec2 position, PositionSpace space = PositionSpace::Screen) {
    return Placed(InputEventType::TouchDown, fingerId, position, space);
  }
  static InputEvent TouchMove(int fingerId, glm::vec2 position, PositionSpace space = PositionSpace::Screen) {
    return Placed(InputEventType::TouchMove, fingerId, position, space);
  }
  static InputEvent TouchUp(int fingerId, glm::vec2 position, PositionSpace space = PositionSpace::Screen) {
    return Placed(InputEventType::TouchUp, fingerId, position, space);
  }
  // Lifted where it was last seen.
  static InputEvent TouchUp(int fingerId) {
    InputEvent e = Coded(InputEventType::TouchUp, fingerId);
    e.hasPosition = false;
    return e;
  }
  static InputEvent TouchCancel(int fingerId) {
    InputEvent e = Coded(InputEventType::TouchCancel, fingerId);
    e.hasPosition = false;
    return e;
  }
  static InputEvent KeyDown(Key key) { return Coded(InputEventType::KeyDown, static_cast<int>(key)); }
  static InputEvent KeyUp(Key key) { return Coded(InputEventType::KeyUp, static_cast<int>(key)); }
  static InputEvent ScreenSize(int width, int height) {
    InputEvent e;
    e.type = InputEventType::ScreenSize;
    e.size = {width, height};
    return e;
  }

 private:
  static InputEvent Coded(InputEventType type, int code) {
    InputEvent e;
    e.type = type;
    e.code = code;
    return e;
  }
  static InputEvent Placed(InputEventType type, int code, glm::vec2 position, PositionSpace space) {
    InputEvent e = Coded(type, code);
    e.position = position;
    e.space = space;
    return e;
  }
};

}  // namespace sw
