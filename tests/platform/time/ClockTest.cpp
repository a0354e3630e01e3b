/*
 * Checks the frame clock that turns BeginFrame calls into scaled and unscaled time. In Fixed mode
 * a frame adds a set delta, so results are exact and repeatable; in Measured mode it adds the wall
 * time since the last reading, up to a maximum. The time scale applies afterwards and touches only
 * Delta and Now. Nothing moves between BeginFrame calls, so the tests set the clock up first and
 * then step it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace sw {
namespace {

void Frames(Clock& clock, int count) {
  for (int i = 0; i < count; ++i) clock.BeginFrame();
}

TEST(ClockTest, StartsAtZeroAndAdvancesByTheFixedDelta) {
  Clock clock;
  EXPECT_EQ(clock.GetMode(), Clock::Mode::Fixed);
  EXPECT_EQ(clock.FrameCount(), 0);
  EXPECT_EQ(clock.Delta(), 0.0f);
  EXPECT_EQ(clock.Now(), 0.0);

  clock.BeginFrame();
  EXPECT_EQ(clock.FrameCount(), 1);
  EXPECT_FLOAT_EQ(clock.Delta(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDelta(), 1.0f / 60.0f);

  // 1 + 89 frames of 1/60 s make 1.5 s.
  Frames(clock, 89);
  EXPECT_EQ(clock.FrameCount(), 90);
  EXPECT_NEAR(clock.Now(), 1.5, 1e-9);
  EXPECT_NEAR(clock.UnscaledNow(), 1.5, 1e-9);

  // An hour of frames stays exact to far better than a frame.
  Frames(clock, 60 * 60 * 60 - 90);
  // 216000 frames in all. Summing the delta in single precision would drift well past this
  // tolerance.
  EXPECT_NEAR(clock.Now(), 3600.0, 1e-6);
}

TEST(ClockTest, TimeScaleScalesDeltaAndNowButNotTheUnscaledClock) {
  Clock clock;
  Frames(clock, 60);
  clock.SetTimeScale(0.5f);
  Frames(clock, 60);
  EXPECT_FLOAT_EQ(clock.Delta(), 1.0f / 120.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDelta(), 1.0f / 60.0f);
  // 60 full frames give 1 s and 60 at half scale 0.5 s, while unscaled time reaches 2 s.
  EXPECT_NEAR(clock.Now(), 1.5, 1e-9);
  EXPECT_NEAR(clock.UnscaledNow(), 2.0, 1e-9);

  clock.SetTimeScale(3.0f);
  Frames(clock, 60);
  // A new scale affects later frames only: 1.5 s so far plus 60 frames at triple speed, 3 s.
  EXPECT_NEAR(clock.Now(), 4.5, 1e-9);
  EXPECT_EQ(clock.FrameCount(), 180);
}

TEST(ClockTest, ZeroOrNegativeTimeScalePausesScaledTimeOnly) {
  for (float scale : {0.0f, -2.0f, -0.001f}) {
    SCOPED_TRACE(scale);
    Clock clock;
    Frames(clock, 30);
    clock.SetTimeScale(scale);
    // Negative scales are stored as zero, so scaled time can't run backwards.
    EXPECT_EQ(clock.GetTimeScale(), 0.0f);
    Frames(clock, 30);
    EXPECT_EQ(clock.Delta(), 0.0f);
    EXPECT_NEAR(clock.Now(), 0.5, 1e-9);
    EXPECT_NEAR(clock.UnscaledNow(), 1.0, 1e-9);
    EXPECT_EQ(clock.FrameCount(), 60);
  }
}

TEST(ClockTest, RejectsBadSettingsWithAnError) {
  Clock clock;
  clock.SetTimeScale(2.0f);
  LogCapture capture;
  clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  clock.SetTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(clock.GetTimeScale(), 2.0f);
  for (double bad : {0.0, -1.0 / 60.0, std::numeric_limits<double>::infinity()}) {
    clock.SetFixedDelta(bad);
    clock.SetMaxDelta(bad);
  }
  EXPECT_EQ(clock.GetFixedDelta(), Clock::kDefaultFixedDelta);
  EXPECT_EQ(clock.GetMaxDelta(), Clock::kDefaultMaxDelta);
  // Two bad time scales, then three bad values for each of the two deltas: 2 + 3 * 2 = 8.
  EXPECT_EQ(capture.Count(LogLevel::Error), 8);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Fixed frame delta must be positive"));

  clock.SetFixedDelta(0.02);
  clock.BeginFrame();
  EXPECT_FLOAT_EQ(clock.UnscaledDelta(), 0.02f);
  // The scale of 2 set before the bad calls still holds, so 0.02 s becomes 0.04 s.
  EXPECT_FLOAT_EQ(clock.Delta(), 0.04f);
}

TEST(ClockTest, MeasuredModeReadsTheWallClock) {
  Clock clock(Clock::Mode::Measured);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  clock.BeginFrame();
  // sleep_for promises only a minimum, so the upper bound leaves room for a late wake-up.
  EXPECT_GE(clock.UnscaledDelta(), 0.02f);
  EXPECT_LE(clock.UnscaledDelta(), 0.1f);
  EXPECT_EQ(clock.FrameCount(), 1);
}

TEST(ClockTest, MeasuredModeClampsLongFrames) {
  Clock clock(Clock::Mode::Measured);
  clock.SetMaxDelta(0.005);
  clock.SetTimeScale(2.0f);
  double expectedNow = 0.0;
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    clock.BeginFrame();
    // The 15 ms sleep is cut to 5 ms first and then scaled by 2, giving 10 ms. Clamping after
    // scaling would give 5 ms for both.
    EXPECT_FLOAT_EQ(clock.UnscaledDelta(), 0.005f);
    EXPECT_FLOAT_EQ(clock.Delta(), 0.01f);
    expectedNow += 0.01;
  }
  EXPECT_NEAR(clock.Now(), expectedNow, 1e-12);
  EXPECT_NEAR(clock.UnscaledNow(), 0.015, 1e-12);
}

}  // namespace
}  // namespace sw
