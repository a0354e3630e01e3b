#include "platform/random/Random.h"

#include "platform/random/RandomStream.h"

namespace sw {

namespace {
RandomStream* bound = nullptr;

RandomStream& DefaultStream() {
  static RandomStream stream;
  return stream;
}
}  // namespace

void Random::Bind(RandomStream* stream) { bound = stream; }

RandomStream& Random::Stream() { return bound != nullptr ? *bound : DefaultStream(); }

void Random::Seed(uint32_t seed) { Stream().Seed(seed); }
float Random::Value() { return Stream().Value(); }
float Random::Range(float min, float max) { return Stream().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }

}  // namespace sw
