#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/loop/FrameProbe.h"

// --stats: the time of every phase of every frame and the heap allocations made in it, summed up at the end of the
// run. What it stores for itself is stored between frames, so it never counts its own allocations.
class FrameStats final : public sw::FrameProbe {
 public:
  static constexpr int kPhases = static_cast<int>(sw::FramePhase::Count);
  struct Frame {
    int64_t number = 0;
    std::array<float, kPhases> phaseMs{};
    std::array<uint32_t, kPhases> phaseAllocations{};
    float totalMs = 0.0f;
    uint32_t allocations = 0;
  };

  FrameStats();

  void BeginFrame() override;
  void EndPhase(sw::FramePhase phase) override;
  void EndFrame() override;

  // When the first frame ended; per phase p50, p99 and max, allocations a frame, peak resident memory and the slowest
  // five frames.
  void Print(std::FILE* out) const;

  static const char* PhaseName(sw::FramePhase phase);

 private:
  using Clock = std::chrono::steady_clock;

  std::vector<Frame> frames_;
  Frame current_;
  Clock::time_point frameStart_;
  Clock::time_point phaseStart_;
  uint64_t allocationsAtStart_ = 0;
  uint64_t allocationsAtPhase_ = 0;
  float firstFrameEndMs_ = 0.0f;  // after the program started
};
