#pragma once

#include <cstdint>

namespace sw {

class Clock;

// Game code's view of the frame clock the running world binds. With none bound, every read is 0 and
// SetTimeScale does nothing.
class Time {
 public:
  static void Bind(Clock* clock);  // nullptr unbinds

  static float Delta();  // s, the current frame's scaled delta
  static float UnscaledDelta();
  static float GetTimeScale();
  static void SetTimeScale(float scale);
  static double Now();  // scaled s since start
  static double UnscaledNow();
  static int64_t FrameCount();
};

}  // namespace sw
