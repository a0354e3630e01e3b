/*
 * Checks the built-in sounds by measuring their samples instead of listening to them. The helpers
 * reduce a span of samples to its peak, its loudness and its rate of zero crossings. One test
 * holds each named clip to limits on length, level and silent edges. The other compares pitch near
 * the two ends of a clip, then builds a second bank and expects identical samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace sw::test {
namespace {

float Peak(std::span<const float> s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

double Rms(std::span<const float> s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  // Needs at least one sample: an empty span would divide zero by zero and give NaN.
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// Upward zero crossings per second: follows the pitch of a tonal sound.
double CrossingRate(std::span<const float> s, int rate) {
  int crossings = 0;
  // A sample of exactly zero counts as the upper side, so a wave that touches zero on its way up
  // is counted once.
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
  return crossings * static_cast<double>(rate) / static_cast<double>(s.size());
}

TEST(SoundBankTest, EverySoundIsShortAudibleUnclippedAndStartsAndEndsInSilence) {
  const SoundBank& bank = *SoundBank::Shared();
  ASSERT_EQ(bank.GetClips().size(), SoundBank::kNames.size());
  for (std::string_view name : SoundBank::kNames) {
    SCOPED_TRACE(std::string(name));
    const AudioClip* clip = bank.Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetSampleRate(), SoundBank::kSampleRate);
    EXPECT_GE(clip->GetLength(), 0.15);
    EXPECT_LE(clip->GetLength(), 1.0);
    const std::span<const float> s = clip->GetSamples();
    EXPECT_NEAR(Peak(s), SoundSynth::kPeak, 1e-4f) << "normalised, with headroom";
    EXPECT_GT(Rms(s), 0.05);
    // Samples in a millisecond, so the start is checked over a quarter of a millisecond and the
    // end over a whole one.
    const size_t ms = static_cast<size_t>(SoundBank::kSampleRate / 1000);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_LT(Peak(s.first(ms / 4)), 0.02f) << "no click at the start";
    EXPECT_LT(Peak(s.last(ms)), 0.01f) << "no click at the end";
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
  }
  EXPECT_EQ(bank.Find("boing"), nullptr);
}

TEST(SoundBankTest, GrowRisesShrinkFallsAndEveryRunMakesTheSameSamples) {
  const SoundBank& bank = *SoundBank::Shared();
  const auto fifth = [&](std::string_view name, bool last) {
    const std::span<const float> s = bank.Find(name)->GetSamples();
    const size_t n = s.size() / 5;
    // Both windows stay clear of the clip's fades. With 1000 samples n is 200: the early window
    // covers samples 100 to 299, the late one 600 to 799.
    return CrossingRate(last ? s.subspan(s.size() - 2 * n, n) : s.subspan(n / 2, n), SoundBank::kSampleRate);
  };
  EXPECT_GT(fifth("grow", true), 2.0 * fifth("grow", false));
  EXPECT_LT(fifth("shrink", true), 0.5 * fifth("shrink", false));

  // Constructed directly, not taken from Shared(), so the two banks hold separately made samples.
  const SoundBank again;
  for (size_t i = 0; i < again.GetClips().size(); ++i) {
    const std::span<const float> a = again.GetClips()[i].GetSamples();
    const std::span<const float> b = bank.GetClips()[i].GetSamples();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << again.GetClips()[i].GetName();
  }
}

}  // namespace
}  // namespace sw::test
