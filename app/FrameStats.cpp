/*
 * Measures the time and heap allocations of each frame and its phases, and prints a summary.
 * BeginFrame sets the marks, each EndPhase charges what passed since the last mark to its phase
 * and moves the mark on, and EndFrame stores the finished frame. The calls must come in that
 * order, since all three work on the one current frame. Print reads only stored frames.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>

#include "app/AllocationCounter.h"

namespace {

constexpr size_t kSlowest = 5;
// Taken as the program's statics are made, before main runs: the start the first frame is timed from.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
constexpr size_t kReserveFrames = 60 * 60 * 10;  // ten minutes of frames at 60 a second

// Picks the value at the nearest rank, without interpolation: for 5 values, p 0.5 gives 0.5 * 4 +
// 0.5 = 2.5, so index 2, the middle one, and p 0.99 gives 4.46, so index 4, the largest. The
// values come by copy because nth_element reorders them. An empty list gives zero.
template <class T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

}  // namespace

FrameStats::FrameStats() { frames_.reserve(kReserveFrames); }

// The names stand in the order of the FramePhase values, which index them; a new phase needs its
// name at the same place.
const char* FrameStats::PhaseName(sw::FramePhase phase) {
  static constexpr const char* kNames[kPhases] = {"input",  "start",  "physics", "update",      "routines",
                                                  "tweens", "render", "present", "end-of-frame"};
  return kNames[static_cast<int>(phase)];
}

void FrameStats::BeginFrame() {
  current_ = Frame{};
  // Frames are numbered from 0, so a number is also the frame's index in the list.
  current_.number = static_cast<int64_t>(frames_.size());
  allocationsAtStart_ = AllocationCounter::Count();
  allocationsAtPhase_ = allocationsAtStart_;
  frameStart_ = Clock::now();
  phaseStart_ = frameStart_;
}

void FrameStats::EndPhase(sw::FramePhase phase) {
  const Clock::time_point now = Clock::now();
  const uint64_t allocations = AllocationCounter::Count();
  // Added, not assigned, so a phase that ends twice in a frame keeps both parts.
  current_.phaseMs[static_cast<size_t>(phase)] += std::chrono::duration<float, std::milli>(now - phaseStart_).count();
  current_.phaseAllocations[static_cast<size_t>(phase)] += static_cast<uint32_t>(allocations - allocationsAtPhase_);
  phaseStart_ = now;
  allocationsAtPhase_ = allocations;
}

void FrameStats::EndFrame() {
  const Clock::time_point now = Clock::now();
  // Read before the frame is stored, so that growth of the list past its reserve is not charged to
  // this frame.
  current_.allocations = static_cast<uint32_t>(AllocationCounter::Count() - allocationsAtStart_);
  // Taken from the frame's start, so it also holds time after the last EndPhase, and the phases
  // may add up to less.
  current_.totalMs = std::chrono::duration<float, std::milli>(now - frameStart_).count();
  if (frames_.empty()) firstFrameEndMs_ = std::chrono::duration<float, std::milli>(now - kProgramStart).count();
  frames_.push_back(current_);
}

void FrameStats::Print(std::FILE* out) const {
  std::fprintf(out, "stats: %zu frames\n", frames_.size());
  if (frames_.empty()) return;
  std::fprintf(out, "stats: the first frame ended %.1f ms after the program started\n", firstFrameEndMs_);
  // One buffer for every row: it must be refilled before each call of row, which reads it by
  // reference.
  std::vector<float> times(frames_.size());
  std::fprintf(out, "stats: %-12s %9s %9s %9s  (ms)\n", "phase", "p50", "p99", "max");
  auto row = [&](const char* name) {
    std::fprintf(out, "stats: %-12s %9.4f %9.4f %9.4f\n", name, Percentile(times, 0.5), Percentile(times, 0.99),
                 *std::max_element(times.begin(), times.end()));
  };
  for (int p = 0; p < kPhases; ++p) {
    for (size_t i = 0; i < frames_.size(); ++i) times[i] = frames_[i].phaseMs[static_cast<size_t>(p)];
    row(PhaseName(static_cast<sw::FramePhase>(p)));
  }
  for (size_t i = 0; i < frames_.size(); ++i) times[i] = frames_[i].totalMs;
  row("frame");

  std::vector<uint32_t> allocations(frames_.size());
  for (size_t i = 0; i < frames_.size(); ++i) allocations[i] = frames_[i].allocations;
  // Of several equal maxima this finds the first, so the earliest such frame is named.
  const auto most = std::max_element(allocations.begin(), allocations.end());
  std::fprintf(out,
               "stats: allocations a frame: p50 %u, max %u (frame %lld); p50 by phase:", Percentile(allocations, 0.5),
               *most, static_cast<long long>(frames_[static_cast<size_t>(most - allocations.begin())].number));
  std::vector<uint32_t> byPhase(frames_.size());
  for (int p = 0; p < kPhases; ++p) {
    for (size_t i = 0; i < frames_.size(); ++i) byPhase[i] = frames_[i].phaseAllocations[static_cast<size_t>(p)];
    std::fprintf(out, " %s %u", PhaseName(static_cast<sw::FramePhase>(p)), Percentile(byPhase, 0.5));
  }
  std::fprintf(out, "\n");

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB: 51200 prints as 50.0 MiB.
  std::fprintf(out, "stats: peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);

  std::vector<const Frame*> slowest;
  for (const Frame& f : frames_) slowest.push_back(&f);
  // A run shorter than five frames lists just those it has.
  const size_t n = std::min(kSlowest, slowest.size());
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(n), slowest.end(),
                    [](const Frame* a, const Frame* b) { return a->totalMs > b->totalMs; });
  std::fprintf(out, "stats: slowest frames (ms):\n");
  for (size_t i = 0; i < n; ++i) {
    const Frame& f = *slowest[i];
    std::fprintf(out, "stats:   frame %lld: %.3f =", static_cast<long long>(f.number), f.totalMs);
    for (int p = 0; p < kPhases; ++p) {
      const float ms = f.phaseMs[static_cast<size_t>(p)];
      // Phases under a microsecond are left out of the line.
      if (ms >= 0.001f) std::fprintf(out, " %s %.3f", PhaseName(static_cast<sw::FramePhase>(p)), ms);
    }
    std::fprintf(out, ", %u allocations\n", f.allocations);
  }
}
