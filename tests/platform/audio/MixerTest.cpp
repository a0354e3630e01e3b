/*
 * Drives a Mixer directly, with no world and no device, and checks the samples it writes. Each
 * test starts voices on generated clips, renders a set number of stereo frames and compares
 * levels, lengths or the count of busy voices. Time passes in the mixer only when frames are
 * rendered, so the results are the same on each run. Output is interleaved, which is why the left
 * channel of frame i is read at 2 * i.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace sw::test {
namespace {

constexpr int kRate = 48000;

// A flat signal, so a sample of the output shows directly the gain that was applied to it.
AudioClip Constant(float value, int frames, int rate = kRate) {
  return AudioClip("constant", rate, std::vector<float>(static_cast<size_t>(frames), value));
}

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer{kRate};

  // `frames` stereo frames from the mixer.
  std::vector<float> Render(int frames) {
    // Filled with a value that no mix here produces, so a sample the mixer failed to write shows
    // up in the comparisons.
    std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels, -9.0f);
    mixer.Render(out.data(), frames);
    return out;
  }

  // Frames rendered until the voice no longer sounds.
  int FramesUntilSilent(VoiceHandle voice) {
    int frames = 0;
    // Counts by the mixer's busy voices, so the voice must be the only one. Rendering frame by
    // frame makes the count exact, and the cap of ten seconds ends the loop if a voice never
    // finishes.
    while (mixer.GetBusyCount() > 0 && frames < 10 * kRate) {
      Render(1);
      ++frames;
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));
    return frames;
  }
};

TEST_F(MixerTest, VoicesSumOnBothChannelsAtTheirVolumes) {
  const AudioClip clip = Constant(0.25f, 1000);
  mixer.Play(clip);
  mixer.Play(clip, 0.5f);
  // As long as the clips, so both voices end with the last frame; the level is 0.25 + 0.25 * 0.5 =
  // 0.375.
  const std::vector<float> out = Render(1000);
  for (float x : out) ASSERT_FLOAT_EQ(x, 0.375f) << "below the limiter's threshold the sum passes unchanged";
  EXPECT_EQ(mixer.GetBusyCount(), 0);
  const std::vector<float> after = Render(8);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float x) { return x == 0.0f; })) << "silence is written";
}

TEST_F(MixerTest, LimiterHoldsALoudSumBelowFullScaleAndLetsGoAfterwards) {
  std::vector<float> tone(static_cast<size_t>(kRate / 2));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.7f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * i / kRate);
  const AudioClip loud("tone", kRate, tone);
  // Eight equal tones in step add up to peaks of 5.6, far above full scale, so the limiter has to
  // work hard from the start.
  for (int i = 0; i < 8; ++i) mixer.Play(loud);
  const std::vector<float> out = Render(kRate / 2);
  const float peak =
      std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  EXPECT_LE(peak, Mixer::kLimiterThreshold + 1e-6f);
  // Settled, the crests still reach close to the threshold: limited, not muted or pumping.
  const float settled = *std::max_element(out.end() - kRate / 10, out.end());
  EXPECT_GT(settled, 0.97f * Mixer::kLimiterThreshold);

  Render(kRate);  // a second of silence lets the gain recover
  const AudioClip quiet = Constant(0.25f, 100);
  mixer.Play(quiet);
  // Within one percent of the clip's own level, which a gain still held down would miss.
  EXPECT_NEAR(Render(1)[0], 0.25f, 0.0025f);
}

TEST_F(MixerTest, FramesDroppedUnwrittenLeaveTheMixerAsWritingThemWould) {
  std::vector<float> tone(static_cast<size_t>(kRate / 10));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.9f * std::sin(0.05f * static_cast<float>(i));
  const AudioClip loud("tone", kRate, tone);
  // A second mixer given the same voices; it differs only in having its first frames dropped.
  Mixer dropping{kRate};
  for (int i = 0; i < 4; ++i) {
    mixer.Play(loud);
    dropping.Play(loud);
  }
  Render(kRate / 20);
  // A null buffer writes nothing but must still move on the voices and the limiter's gain.
  dropping.Render(nullptr, kRate / 20);
  EXPECT_EQ(dropping.GetBusyCount(), mixer.GetBusyCount());

  // Half way through the loud voices, with the limiter still holding them down.
  std::vector<float> next(64 * Mixer::kChannels);
  dropping.Render(next.data(), 64);
  const std::vector<float> expected = Render(64);
  // Compared exactly, not within a tolerance: both mixers must have gone through the same
  // arithmetic.
  for (size_t i = 0; i < next.size(); ++i) ASSERT_EQ(next[i], expected[i]) << "sample " << i;
}

TEST_F(MixerTest, PitchAndTheClipsOwnRateSetHowLongAVoiceLasts) {
  struct Case {
    int clipRate;
    float pitch;
    int frames;
  };
  // The length is 4800 frames times kRate over the clip's rate, divided by the pitch. A clip at
  // half the rate lasts 9600; a pitch of 9 counts as 4 and gives 1200.
  const Case cases[] = {
      {kRate, 1.0f, 4800}, {kRate, 2.0f, 2400}, {kRate, 0.5f, 9600}, {kRate / 2, 1.0f, 9600}, {kRate, 9.0f, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clip at " << c.clipRate << " Hz, pitch " << c.pitch);
    const AudioClip clip = Constant(0.5f, 4800, c.clipRate);
    const VoiceHandle voice = mixer.Play(clip, 1.0f, c.pitch);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_EQ(FramesUntilSilent(voice), c.frames) << "pitch is clamped to 4";
  }
}

TEST_F(MixerTest, PitchedPlaybackInterpolatesBetweenSamples) {
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.005f * static_cast<float>(i);
  const AudioClip clip("ramp", kRate, ramp);
  // At half pitch each output frame moves half a sample on. Frame 3 reads position 1.5, between
  // 0.005 and 0.010, and must give 0.0075.
  mixer.Play(clip, 1.0f, 0.5f);
  const std::vector<float> out = Render(8);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], 0.0025f * i);
}

TEST_F(MixerTest, StopAndVolumeGlideInsteadOfJumping) {
  const AudioClip clip = Constant(0.5f, kRate);
  const VoiceHandle voice = mixer.Play(clip);
  Render(100);
  mixer.SetVolume(voice, 0.2f);
  // Ten frames more than the ramp, to show that the level stays once it has arrived.
  const std::vector<float> turned = Render(Mixer::kRampFrames + 10);
  EXPECT_FLOAT_EQ(turned[0], 0.5f);
  // Falls with each frame from 0.5 to 0.5 * 0.2 = 0.1; a jump or a flat stretch on the way would
  // be a step in the gain.
  for (int i = 1; i <= Mixer::kRampFrames; ++i) ASSERT_LT(turned[2 * i], turned[2 * (i - 1)]) << "frame " << i;
  EXPECT_FLOAT_EQ(turned[2 * Mixer::kRampFrames], 0.1f);
  EXPECT_FLOAT_EQ(turned.back(), 0.1f);
  EXPECT_TRUE(mixer.IsPlaying(voice));

  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped at once for the game";
  // The handle is over for its owner at once, but the voice keeps its slot until the fade has been
  // rendered.
  EXPECT_EQ(mixer.GetBusyCount(), 1) << "still fading";
  const std::vector<float> out = Render(2 * Mixer::kRampFrames);
  for (int i = 1; i < Mixer::kRampFrames; ++i) ASSERT_LT(out[2 * i], out[2 * (i - 1)]) << "frame " << i;
  EXPECT_LT(out[2 * (Mixer::kRampFrames - 1)], 0.001f);
  // The offset is in samples, two per frame, so this begins right after the last frame of the
  // fade.
  EXPECT_TRUE(std::all_of(out.begin() + 2 * Mixer::kRampFrames, out.end(), [](float x) { return x == 0.0f; }));
  EXPECT_EQ(mixer.GetBusyCount(), 0);
  mixer.Stop(voice);  // harmless once over
  mixer.SetVolume(voice, 1.0f);
  EXPECT_EQ(mixer.GetBusyCount(), 0);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyAStoppingOneThenTheOldestMakesWay) {
  // A second long, so no voice ends by itself during the test and a slot comes free only by being
  // taken.
  const AudioClip clip = Constant(0.01f, kRate);
  std::vector<VoiceHandle> voices;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) voices.push_back(mixer.Play(clip));
  Render(10);
  EXPECT_EQ(mixer.GetBusyCount(), Mixer::kMaxVoices);

  mixer.Stop(voices[5]);
  // Nothing is rendered after the Stop, so the stopped voice still holds its slot and all are busy
  // when this one asks.
  const VoiceHandle late = mixer.Play(clip);
  EXPECT_TRUE(mixer.IsPlaying(late));
  EXPECT_TRUE(mixer.IsPlaying(voices[0])) << "the fading voice went first";

  const VoiceHandle later = mixer.Play(clip);
  EXPECT_TRUE(mixer.IsPlaying(later));
  EXPECT_FALSE(mixer.IsPlaying(voices[0])) << "then the oldest";
  EXPECT_TRUE(mixer.IsPlaying(voices[1]));
  Render(10);
  EXPECT_EQ(mixer.GetBusyCount(), Mixer::kMaxVoices);
  // A handle that was never given out by Play matches no voice, even with each slot in use.
  EXPECT_FALSE(mixer.IsPlaying(VoiceHandle{}));
}

}  // namespace
}  // namespace sw::test
