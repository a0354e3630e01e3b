#include "platform/random/RandomStream.h"

#include <algorithm>
#include <limits>

namespace sw {

float RandomStream::Value() {
  // 24 bits fill a float's mantissa exactly, and the division is exact-rounded IEEE on every platform.
  constexpr float kTop = 16777215.0f;  // 2^24 - 1
  return static_cast<float>(engine_() >> 8) / kTop;
}

float RandomStream::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // Double keeps max - min finite for any pair of floats; the clamp absorbs the last rounding.
  const double t = Value();
  const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  return static_cast<float>(std::clamp(value, static_cast<double>(min), static_cast<double>(max)));
}

int RandomStream::Range(int min, int maxExclusive) {
  if (min == maxExclusive) return min;
  const int64_t low = min;
  const int64_t high = maxExclusive;
  if (low < high) return static_cast<int>(low + Below(static_cast<uint32_t>(high - low)));
  return static_cast<int>(low - Below(static_cast<uint32_t>(low - high)));
}

uint32_t RandomStream::Below(uint32_t bound) {
  // Rejection keeps every result equally likely, where a bare modulo would favour the small ones.
  constexpr uint64_t kOutcomes = uint64_t{1} << 32;
  const uint64_t limit = kOutcomes - kOutcomes % bound;
  uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<uint32_t>(draw % bound);
}

}  // namespace sw
