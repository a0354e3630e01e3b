#pragma once

#include <cstdint>

namespace sw {

class RandomStream;

// Game code's way to random numbers: draws from the running world's stream. With no world running, every call
// throws (see WorldServices).
class Random {
 public:
  static RandomStream& Stream();

  static void Seed(uint32_t seed);
  static float Value();
  static float Range(float min, float max);
  static int Range(int min, int maxExclusive);
};

}  // namespace sw
