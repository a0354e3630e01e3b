#pragma once

#include <cstdint>
#include <random>

namespace sw {

// A seedable random sequence. The engine state is std::mt19937, whose output the standard fixes; every float and
// integer is derived from it here, so a seed gives the same sequence with any standard library.
class RandomStream {
 public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  RandomStream() : RandomStream(kDefaultSeed) {}
  explicit RandomStream(uint32_t seed) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  float Value();                      // uniform in [0, 1], both ends included
  float Range(float min, float max);  // uniform in [min, max]; min > max swaps the ends
  // Uniform in [min, maxExclusive). With the ends reversed, (maxExclusive, min]; with equal ends, min.
  int Range(int min, int maxExclusive);

 private:
  uint32_t Below(uint32_t bound);  // uniform in [0, bound), bound > 0

  std::mt19937 engine_;
};

}  // namespace sw
