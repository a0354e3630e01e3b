/*
 * Times the mixer rendering one block while its whole pool of voices sounds. Voices end as the
 * clip runs out, so the pool is refilled with the clock paused and each timed block starts full.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace {

// One device callback of 512 frames with every voice sounding: at their own pitch (0), or half of them pitched so
// they interpolate (1), the audio thread's worst ordinary moment.
void BM_MixFullPoolOneCallback(benchmark::State& state) {
  constexpr int kRate = 48000;
  constexpr int kFrames = 512;
  // Ten seconds are 480000 samples, about 937 blocks at the clip's own pitch, which keeps refills
  // rare.
  std::vector<float> tone(static_cast<size_t>(kRate) * 10);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 330.0f * static_cast<float>(i) / kRate);
  }
  const sw::AudioClip clip("tone", kRate, std::move(tone));
  const bool pitched = state.range(0) != 0;
  sw::Mixer mixer(kRate);
  std::vector<float> out(static_cast<size_t>(kFrames) * sw::Mixer::kChannels);
  const auto fill = [&] {
    for (int i = 0; i < sw::Mixer::kMaxVoices; ++i) {
      // Odd voices get 1.01, 1.03 and so on, and so reach the clip's end sooner than the even
      // ones.
      mixer.Play(clip, 0.2f, pitched && i % 2 == 1 ? 1.0f + 0.01f * i : 1.0f);
    }
    // One frame is rendered here so that the first render after Play is not a timed one.
    mixer.Render(out.data(), 1);
  };
  fill();
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    if (mixer.GetBusyCount() < sw::Mixer::kMaxVoices) {
      state.PauseTiming();
      mixer.StopAll();
      // Writes into out, so kRampFrames must not exceed kFrames.
      mixer.Render(out.data(), sw::Mixer::kRampFrames);
      fill();
      state.ResumeTiming();
    }
  }
  // An item is one frame of one voice.
  state.SetItemsProcessed(state.iterations() * kFrames * sw::Mixer::kMaxVoices);
  state.counters["voices"] = sw::Mixer::kMaxVoices;
}
BENCHMARK(BM_MixFullPoolOneCallback)->Arg(0)->Arg(1);

}  // namespace
