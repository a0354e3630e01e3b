#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/loop/World.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace {

constexpr int kBehaviours = 10000;

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Out of line, and a second class in the list: the baseline stays a loop of real virtual calls, as the update
// phase's are, not one the compiler turned into inlined adds.
struct Plain final : PlainBase {
  [[gnu::noinline]] void Update() override { ++ticks; }
  int ticks = 0;
};
struct OtherPlain final : PlainBase {
  [[gnu::noinline]] void Update() override { --ticks; }
  int ticks = 0;
};

std::vector<std::unique_ptr<PlainBase>> PlainItems() {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kBehaviours - 1; ++i) items.push_back(std::make_unique<Plain>());
  items.push_back(std::make_unique<OtherPlain>());
  return items;
}

void RunPlain(std::vector<std::unique_ptr<PlainBase>>& items) {
  benchmark::DoNotOptimize(items.data());
  for (auto& item : items) item->Update();
  benchmark::ClobberMemory();
}

class Ticker : public sw::Behaviour {
  SW_TYPE(Ticker, sw::Behaviour)
  static void Describe(sw::TypeBuilder<Ticker>& t) {
    t.Field("ticks", &Ticker::ticks);
    t.Field("link", &Ticker::link);
  }
  void OnUpdate() override { ++ticks; }
  int ticks = 0;
  sw::Ref<sw::GameObject> link;
};
SW_DEFINE_TYPE(Ticker, "Bench.Ticker")

// The baseline: 10,000 virtual calls in a plain loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
  auto items = PlainItems();
  for (auto _ : state) RunPlain(items);
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop);

// The same work as OnUpdate of 10,000 behaviours, through the scene's update phase.
void BM_UpdatePhase10k(benchmark::State& state) {
  sw::World world;
  for (int i = 0; i < kBehaviours; ++i) world.GetScene().CreateGameObject("t").AddComponent<Ticker>();
  world.Step();
  for (auto _ : state) {
    world.GetScene().RunUpdatePhase();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_UpdatePhase10k);

// Both side by side in one run, so that a noisy machine moves them together: the ratio is the figure.
void BM_UpdatePhaseOverPlainLoop(benchmark::State& state) {
  auto items = PlainItems();
  sw::World world;
  for (int i = 0; i < kBehaviours; ++i) world.GetScene().CreateGameObject("t").AddComponent<Ticker>();
  world.Step();
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{}, engine{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    RunPlain(items);
    const auto t1 = Clock::now();
    world.GetScene().RunUpdatePhase();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    plain += t1 - t0;
    engine += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(engine.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_UpdatePhaseOverPlainLoop);

// A whole headless frame with 10,000 behaviours: every phase, not just the updates.
void BM_Frame10k(benchmark::State& state) {
  sw::World world;
  for (int i = 0; i < kBehaviours; ++i) world.GetScene().CreateGameObject("t").AddComponent<Ticker>();
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_Frame10k);

// A template of 50 objects (a root and 49 children, each with a behaviour referring to its neighbour).
std::shared_ptr<const sw::Template> FiftyObjectTemplate() {
  sw::Json children = sw::Json::array();
  for (int i = 1; i < 50; ++i) {
    children.push_back({{"id", std::to_string(i)},
                        {"name", "part" + std::to_string(i)},
                        {"position", {i, 0, 0}},
                        {"components", {{"Bench.Ticker", {{"link", "#" + std::to_string(i == 49 ? 1 : i + 1)}}}}}});
  }
  sw::Json data = {{"name", "fifty"}, {"root", {{"id", "0"}, {"name", "root"}, {"children", children}}}};
  return sw::Template::FromJson(data, "bench", nullptr);
}

void BM_CloneTemplate50(benchmark::State& state) {
  sw::RegisterPlatformTypes();
  sw::TypeRegistry::Add<Ticker>();
  sw::World world;
  const auto t = FiftyObjectTemplate();
  for (auto _ : state) {
    sw::GameObject& clone = world.GetScene().Clone(*t);
    state.PauseTiming();
    world.GetScene().DestroyNow(clone);
    world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneTemplate50);

void BM_CloneLive50(benchmark::State& state) {
  sw::RegisterPlatformTypes();
  sw::TypeRegistry::Add<Ticker>();
  sw::World world;
  sw::GameObject& original = world.GetScene().Clone(*FiftyObjectTemplate());
  for (auto _ : state) {
    sw::GameObject& clone = world.GetScene().Clone(original);
    state.PauseTiming();
    world.GetScene().DestroyNow(clone);
    world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneLive50);

}  // namespace
