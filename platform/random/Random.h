#pragma once

#include <cstdint>

namespace sw {

class RandomStream;

// Game code's way to random numbers: draws from the stream the running world binds. With none bound, a
// process-wide default stream serves, so a call never fails.
class Random {
 public:
  static void Bind(RandomStream* stream);  // nullptr returns to the default stream
  static RandomStream& Stream();

  static void Seed(uint32_t seed);
  static float Value();
  static float Range(float min, float max);
  static int Range(int min, int maxExclusive);
};

}  // namespace sw
