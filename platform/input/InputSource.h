#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace sw {

// Where a world's input comes from: the devices (SdlInputSource) or a script (ScriptInputSource).
class InputSource {
 public:
  virtual ~InputSource() = default;

  // Appends the events of frame `frame` (Time::FrameCount(), the first frame is 1) in the order they happened.
  virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace sw
