#pragma once

#include <cstdint>

namespace sw {

// A sound started on the mixer. Empty when nothing was started; a handle whose sound has ended stays harmless.
struct VoiceHandle {
  uint32_t id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(VoiceHandle, VoiceHandle) = default;
};

}  // namespace sw
