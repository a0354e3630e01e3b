#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"

namespace sw {

// A touch that ended or was cancelled is reported with that phase for exactly one frame, then it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumInfo<TouchPhase> {
  static constexpr std::pair<TouchPhase, std::string_view> kValues[] = {{TouchPhase::Began, "Began"},
                                                                        {TouchPhase::Moved, "Moved"},
                                                                        {TouchPhase::Stationary, "Stationary"},
                                                                        {TouchPhase::Ended, "Ended"},
                                                                        {TouchPhase::Canceled, "Canceled"}};
};

struct Touch {
  int fingerId = 0;               // stable while the finger is down; a lifted finger's id may come back
  glm::vec2 position{0.0f};       // px, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // px since the previous frame; zero in the Began frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace sw
