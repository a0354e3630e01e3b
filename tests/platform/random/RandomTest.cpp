#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "platform/random/RandomStream.h"

namespace sw {
namespace {

class RandomTest : public testing::Test {
 protected:
  void TearDown() override { Random::Bind(nullptr); }
};

TEST_F(RandomTest, DrawsFromTheBoundStream) {
  RandomStream world(123);
  RandomStream twin(123);
  Random::Bind(&world);
  EXPECT_EQ(&Random::Stream(), &world);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Random::Value(), twin.Value());
    ASSERT_EQ(Random::Range(-2.0f, 2.0f), twin.Range(-2.0f, 2.0f));
    ASSERT_EQ(Random::Range(0, 6), twin.Range(0, 6));
  }

  Random::Seed(9);
  twin.Seed(9);
  EXPECT_EQ(world.Value(), twin.Value());
}

TEST_F(RandomTest, WorksWithNothingBoundAndUnbindingLeavesTheWorldStreamAlone) {
  RandomStream world(1);
  Random::Bind(&world);
  Random::Bind(nullptr);
  EXPECT_NE(&Random::Stream(), &world);

  Random::Seed(77);
  RandomStream twin(77);
  EXPECT_EQ(Random::Value(), twin.Value());
  EXPECT_EQ(Random::Range(10, 20), twin.Range(10, 20));

  RandomStream untouched(1);
  EXPECT_EQ(world.Value(), untouched.Value());
}

}  // namespace
}  // namespace sw
