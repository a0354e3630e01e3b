#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace sw {
namespace {

class TimeTest : public testing::Test {
 protected:
  void TearDown() override { Time::Bind(nullptr); }
};

TEST_F(TimeTest, ReadsTheBoundClock) {
  Clock clock;
  Time::Bind(&clock);
  for (int i = 0; i < 90; ++i) clock.BeginFrame();
  Time::SetTimeScale(0.25f);
  EXPECT_EQ(clock.GetTimeScale(), 0.25f);
  clock.BeginFrame();

  EXPECT_EQ(Time::GetTimeScale(), 0.25f);
  EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 240.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f / 60.0f);
  EXPECT_NEAR(Time::Now(), 1.5 + 1.0 / 240.0, 1e-9);
  EXPECT_NEAR(Time::UnscaledNow(), 91.0 / 60.0, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 91);
}

TEST_F(TimeTest, ReadsZeroWithNothingBound) {
  Clock clock;
  clock.BeginFrame();
  Time::Bind(&clock);
  Time::Bind(nullptr);
  Time::SetTimeScale(5.0f);
  EXPECT_EQ(clock.GetTimeScale(), 1.0f);
  EXPECT_EQ(Time::Delta(), 0.0f);
  EXPECT_EQ(Time::UnscaledDelta(), 0.0f);
  EXPECT_EQ(Time::GetTimeScale(), 0.0f);
  EXPECT_EQ(Time::Now(), 0.0);
  EXPECT_EQ(Time::UnscaledNow(), 0.0);
  EXPECT_EQ(Time::FrameCount(), 0);
}

}  // namespace
}  // namespace sw
