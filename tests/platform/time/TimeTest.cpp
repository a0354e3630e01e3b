/*
 * Checks that the Time facade reads and changes the clock of the running world, not one of its
 * own.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace sw {
namespace {

TEST(TimeTest, ReadsTheWorldsClock) {
  test::TestWorld world;
  world.Step(90);
  Time::SetTimeScale(0.25f);
  EXPECT_EQ(world->GetClock().GetTimeScale(), 0.25f);
  world.Step();

  EXPECT_EQ(Time::GetTimeScale(), 0.25f);
  EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 240.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f / 60.0f);
  // 90 frames at full speed, then one at quarter speed: 1/60 * 0.25 = 1/240 s.
  EXPECT_NEAR(Time::Now(), 1.5 + 1.0 / 240.0, 1e-9);
  EXPECT_NEAR(Time::UnscaledNow(), 91.0 / 60.0, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 91);
}

}  // namespace
}  // namespace sw
