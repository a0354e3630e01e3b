/*
 * Checks RandomStream for repeatability, bounds and spread. Each test seeds its own streams with
 * fixed numbers, so a statistical check gives the same verdict on each run. Repeatability is
 * tested by comparing two streams draw by draw and by pinned values; bounds and spread by
 * thousands of draws from one stream. Ranges are also tried with the bounds swapped and at the
 * limits of float and int.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>
#include <vector>

#include "platform/random/RandomStream.h"

namespace sw {
namespace {

// Mixes three kinds of draw, so a comparison of two results covers unit values, float ranges and
// int ranges in turn. It moves the caller's stream on and returns three values per round. The ints
// stay below 1000, which a float holds exactly.
std::vector<float> Draws(RandomStream& stream, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(stream.Value());
    values.push_back(stream.Range(-3.0f, 7.0f));
    values.push_back(static_cast<float>(stream.Range(0, 1000)));
  }
  return values;
}

TEST(RandomStreamTest, SameSeedGivesSameSequence) {
  RandomStream a(42);
  RandomStream b(42);
  EXPECT_EQ(Draws(a, 200), Draws(b, 200));

  RandomStream c(43);
  RandomStream d(42);
  EXPECT_NE(Draws(c, 200), Draws(d, 200));

  // Seeding again restarts the sequence, wherever the stream was.
  RandomStream e(42);
  // The result is dropped on purpose: these 57 rounds merely move the stream away from its start.
  Draws(e, 57);
  e.Seed(42);
  RandomStream f(42);
  EXPECT_EQ(Draws(e, 200), Draws(f, 200));
}

// Pinned values: a saved seed must replay the same on every machine and library, so these never change.
TEST(RandomStreamTest, SequenceIsPinned) {
  RandomStream stream(RandomStream::kDefaultSeed);
  EXPECT_FLOAT_EQ(stream.Value(), 0.81472373f);
  EXPECT_FLOAT_EQ(stream.Value(), 0.135476962f);
  EXPECT_FLOAT_EQ(stream.Value(), 0.905791938f);
  EXPECT_FLOAT_EQ(stream.Range(-10.0f, 10.0f), 6.70017242f);
  EXPECT_EQ(stream.Range(0, 100), 4);
  EXPECT_EQ(stream.Range(-1000, 1000), 391);

  RandomStream other(20240601u);
  EXPECT_FLOAT_EQ(other.Value(), 0.404520005f);
  EXPECT_FLOAT_EQ(other.Value(), 0.0404776968f);
}

TEST(RandomStreamTest, FloatRangeStaysInBoundsAndCoversThem) {
  struct Case {
    float min, max;   // as passed
    float low, high;  // the interval expected
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f, 1.0f},       {-5.0f, 5.0f, -5.0f, 5.0f}, {2.5f, 2.75f, 2.5f, 2.75f},
      {10.0f, -10.0f, -10.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f},   {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
      {1e-6f, 2e-6f, 1e-6f, 2e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    RandomStream stream(7);
    // Each extreme starts at the opposite end of the interval, so the first draw replaces both.
    float lowest = c.high;
    float highest = c.low;
    for (int i = 0; i < 20000; ++i) {
      const float v = stream.Range(c.min, c.max);
      ASSERT_GE(v, c.low);
      ASSERT_LE(v, c.high);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // Draws reach within 0.1% of each end: neither end is cut off.
    const double span = static_cast<double>(c.high) - c.low;
    // Worked in double because the span from -FLT_MAX to FLT_MAX overflows a float. For 2.5 to
    // 2.75 the margin is 0.00025.
    EXPECT_LT(lowest - static_cast<double>(c.low), span * 1e-3);
    EXPECT_LT(static_cast<double>(c.high) - highest, span * 1e-3);
  }
}

TEST(RandomStreamTest, ValueStaysInUnitIntervalWithEvenSpread) {
  RandomStream stream(99);
  int buckets[10] = {};
  for (int i = 0; i < 100000; ++i) {
    const float v = stream.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // A draw of 0.37 goes to bucket 3. A draw of exactly 1.0 is allowed and would index bucket 10,
    // so it is folded into the last one.
    ++buckets[std::min(static_cast<int>(v * 10.0f), 9)];
  }
  for (int count : buckets) EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomStreamTest, EqualFloatBoundsGiveThatValue) {
  RandomStream stream(3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(stream.Range(4.25f, 4.25f), 4.25f);
}

TEST(RandomStreamTest, IntRangeHitsEveryValueEvenlyAndNoOther) {
  struct Case {
    int min, maxExclusive;  // as passed
    // The first bound is included and the second left out, whichever is larger: Range(5, 2) gives
    // 3, 4 or 5.
    int low, high;          // every value expected, inclusive
  };
  const Case cases[] = {
      {0, 10, 0, 9}, {-5, 5, -5, 4}, {7, 8, 7, 7}, {5, 2, 3, 5}, {-1, -4, -3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.maxExclusive << ")");
    RandomStream stream(11);
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[stream.Range(c.min, c.maxExclusive)];
    // The map is sorted, so its first and last keys are the extremes. Together with the size check
    // below, this proves that no value between them was missed.
    ASSERT_EQ(counts.begin()->first, c.low);
    ASSERT_EQ(counts.rbegin()->first, c.high);
    ASSERT_EQ(static_cast<int>(counts.size()), c.high - c.low + 1);
    const double expected = static_cast<double>(kDraws) / counts.size();
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, expected, expected * 0.1) << "value " << value;
  }
}

TEST(RandomStreamTest, IntRangeEdges) {
  RandomStream stream(5);
  EXPECT_EQ(stream.Range(3, 3), 3);
  EXPECT_EQ(stream.Range(INT_MIN, INT_MIN + 1), INT_MIN);
  // Swapped bounds one apart leave the first bound as the sole result.
  EXPECT_EQ(stream.Range(INT_MAX, INT_MAX - 1), INT_MAX);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit in an int; seeing both signs shows that it did not
    // collapse to one half.
    const int v = stream.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
  for (int i = 0; i < 1000; ++i) ASSERT_GT(stream.Range(INT_MAX, INT_MIN), INT_MIN);
}

}  // namespace
}  // namespace sw
