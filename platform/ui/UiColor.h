#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace sw {

class ReadContext;

// What a UI colour in data may hold: every channel from 0 to 1, so a colour written in bytes ([255, 128, 0]) is
// refused where it is read rather than drawn as white.
class UiColor {
 public:
  static bool InRange(Color color);
  // Fails at `field` of the object being read when the colour is out of range.
  static void Check(Color color, std::string_view field, ReadContext& ctx);
};

}  // namespace sw
