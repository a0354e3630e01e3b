#pragma once

#include <cstdint>

namespace sw {

// Game code's view of the running world's frame clock. With no world running, every call throws (see
// WorldServices).
class Time {
 public:
  static float Delta();  // s, the current frame's scaled delta
  static float UnscaledDelta();
  static float GetTimeScale();
  static void SetTimeScale(float scale);
  static double Now();  // scaled s since start
  static double UnscaledNow();
  static int64_t FrameCount();
};

}  // namespace sw
