/*
 * Checks that the static Random functions draw from the current world's stream, by running a twin
 * RandomStream with the same seed in step with them.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "platform/random/RandomStream.h"
#include "tests/support/TestWorld.h"

namespace sw {
namespace {

TEST(RandomTest, DrawsFromTheWorldsStream) {
  WorldOptions options;
  options.seed = 123;
  test::TestWorld world(options);
  RandomStream twin(123);
  EXPECT_EQ(&Random::Stream(), &world->GetRandom());
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Random::Value(), twin.Value());
    ASSERT_EQ(Random::Range(-2.0f, 2.0f), twin.Range(-2.0f, 2.0f));
    ASSERT_EQ(Random::Range(0, 6), twin.Range(0, 6));
  }

  // Seeding through Random must reach the world's own stream, so the next draw is taken from the
  // world directly.
  Random::Seed(9);
  twin.Seed(9);
  EXPECT_EQ(world->GetRandom().Value(), twin.Value());
}

}  // namespace
}  // namespace sw
