/*
 * Times the two costs of a routine: starting it up to its first wait, and resuming it on a later
 * frame. Both benchmarks start coroutines on one owner behaviour through the scene's runner, and
 * the coroutines report progress through a counter owned by the benchmark.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/loop/World.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

class BenchOwner : public sw::Behaviour {
  SW_TYPE(BenchOwner, sw::Behaviour)
};
SW_DEFINE_TYPE(BenchOwner, "RoutineBench.Owner")

sw::Routine WaitOnce(int* steps) {
  ++*steps;
  co_await sw::WaitForSeconds{1.0f};
  ++*steps;
}

// Counts after the wait, so the run up to the first wait adds nothing and the total equals the
// resumptions.
sw::Routine EveryFrame(int64_t* resumes) {
  for (;;) {
    co_await sw::WaitForNextFrame{};
    ++*resumes;
  }
}

// Start and first step of a routine that then waits; the parked routines are cleared in untimed batches.
void BM_RoutineStartToFirstWait(benchmark::State& state) {
  sw::World world;
  auto& owner = world.GetScene().CreateGameObject("owner").AddComponent<BenchOwner>();
  sw::RoutineRunner& runner = world.GetScene().GetRoutines();
  constexpr int kBatch = 1024;
  int steps = 0;
  int inBatch = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(runner.Start(owner, WaitOnce(&steps)));
    // Caps the parked routines at 1,024, so the runner's load does not grow with the iteration
    // count.
    if (++inBatch == kBatch) {
      state.PauseTiming();
      runner.StopAll(owner);
      world.Step();
      inBatch = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoutineStartToFirstWait);

// One routine phase in which every routine waiting for the next frame resumes and waits again.
void BM_RoutineResumeNextFrame(benchmark::State& state) {
  sw::World world;
  auto& owner = world.GetScene().CreateGameObject("owner").AddComponent<BenchOwner>();
  sw::RoutineRunner& runner = world.GetScene().GetRoutines();
  const int64_t count = state.range(0);
  int64_t resumes = 0;
  for (int64_t i = 0; i < count; ++i) runner.Start(owner, EveryFrame(&resumes));
  for (auto _ : state) {
    // The clock has to enter a new frame before the runner looks for routines that wait for one.
    world.GetClock().BeginFrame();
    runner.ResumeDue();
  }
  // Each routine must resume exactly once per iteration: 1,000 routines over 500 iterations give
  // 500,000. Any other total means the timing covered different work, so it is reported as an
  // error.
  if (resumes != count * static_cast<int64_t>(state.iterations())) state.SkipWithError("a routine missed a frame");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumeNextFrame)->Arg(1000);

}  // namespace
