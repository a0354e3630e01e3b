/*
 * Forwards static calls to the stream of the bound world services. The stream is looked up anew on
 * each call, so all callers advance one sequence, and an extra draw shifts later results.
 */
#include "platform/random/Random.h"

#include "platform/random/RandomStream.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
RandomStream& Bound(const char* call) { return *WorldServices::Get(call).random; }
}  // namespace

RandomStream& Random::Stream() { return Bound("Random::Stream"); }

void Random::Seed(uint32_t seed) { Bound("Random::Seed").Seed(seed); }
float Random::Value() { return Bound("Random::Value").Value(); }
float Random::Range(float min, float max) { return Bound("Random::Range").Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Bound("Random::Range").Range(min, maxExclusive); }

}  // namespace sw
