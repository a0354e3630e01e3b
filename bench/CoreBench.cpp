// The runtime library's dispatchers and pools.
//
// Measured on the bench preset (Release, GCC 12), 15-core machine shared with other work (load average 8 to 17),
// medians of 5 repetitions over several runs:
// - Tick manager, 10,000 tickables in 10 groups. Side by side (BM_TickManagerPassRatios): the pass over plain
//   tickables is 1.03 to 1.26 times a plain loop of 10,000 virtual calls (pass_over_plain); over
//   TickableBehaviours, which lie scattered in memory among their objects, 2.8 to 3.5 times that loop
//   (behaviours_over_plain) and 0.79 to 1.00 times the engine's OnUpdate of 10,000 behaviours
//   (behaviours_over_engine). Alone: plain loop 24.8 us, pass over plain tickables 28 to 37 us, pass over
//   TickableBehaviours 54 to 64 us.
// - Pool of a 20-object template: take-out and put-back 2.2 to 4.0 us; cloning the stored template and destroying
//   the clone 69 to 109 us (17 to 35 times slower, most runs over 20); cloning a live copy and destroying it 170 to
//   330 us. The pool's time is the engine's activation walk over the 20 objects, in and out; before that walk kept
//   its lists and stopped routines by id instead of casting each component, take-out and put-back took 4.0 to 7.3 us
//   (12 to 16 times).
// - Process manager stepping 1,000 processes: 2.9 to 3.4 us a pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/pool/FastPool.h"
#include "core/process/ProcessManager.h"
#include "core/tick/TickManager.h"
#include "core/tick/TickableBehaviour.h"
#include "platform/loop/World.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace {

using Tovrek::Core::Runtime::Pool::FastPool;
using Tovrek::Core::Runtime::Process::Process;
using Tovrek::Core::Runtime::Process::ProcessManager;
using Tovrek::Core::Runtime::TickManager::TickableBehaviour;
using Tovrek::Core::Runtime::TickManager::TickManager;

constexpr int kTickables = 10000;
constexpr int kGroups = 10;
constexpr int kProcesses = 1000;
constexpr int kPooledObjects = 20;

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update(float dt) = 0;
};
struct Plain final : PlainBase {
  void Update(float dt) override {
    ++ticks;
    time += dt;
  }
  int ticks = 0;
  float time = 0.0f;
};
// A second class in the list keeps the compiler from turning the calls into inlined direct ones: the baseline
// stays a loop of virtual calls, as the managers' calls are.
struct OtherPlain final : PlainBase {
  void Update(float dt) override { time -= dt; }
  float time = 0.0f;
};

// A tickable that is not a component, made like the plain loop's objects and as small.
class PlainTickable final : public Tovrek::Core::Runtime::TickManager::ITickable {
 public:
  explicit PlainTickable(int g) : group(g) {}
  int GetId() override { return group; }
  void OnTickableUpdated(float dt) override {
    ++ticks;
    time += dt;
  }
  void SetListIndex(int) override {}
  int ticks = 0;
  float time = 0.0f;
  int group = 0;
};

class GroupTicker : public TickableBehaviour {
  SW_TYPE(GroupTicker, TickableBehaviour)
  void OnTickableUpdated(float dt) override {
    ++ticks;
    time += dt;
  }
  int GetId() override { return group; }
  int ticks = 0;
  float time = 0.0f;
  int group = 0;
};
SW_DEFINE_TYPE(GroupTicker, "CoreBench.GroupTicker")

class EngineTicker : public sw::Behaviour {
  SW_TYPE(EngineTicker, sw::Behaviour)
  void OnUpdate() override {
    ++ticks;
    time += 1.0f / 60.0f;
  }
  int ticks = 0;
  float time = 0.0f;
};
SW_DEFINE_TYPE(EngineTicker, "CoreBench.EngineTicker")

class Part : public sw::Behaviour {
  SW_TYPE(Part, sw::Behaviour)
  static void Describe(sw::TypeBuilder<Part>& t) { t.Field("ticks", &Part::ticks); }
  int ticks = 0;
};
SW_DEFINE_TYPE(Part, "CoreBench.Part")

std::vector<std::unique_ptr<PlainBase>> PlainItems() {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kTickables - 1; ++i) items.push_back(std::make_unique<Plain>());
  items.push_back(std::make_unique<OtherPlain>());
  return items;
}

// 10,000 tickables, enabled group by group: 10 groups of 1,000.
TickManager& TickWorld(sw::World& world) {
  sw::Scene& scene = world.GetScene();
  TickManager& manager = scene.CreateGameObject("ticks").AddComponent<TickManager>();
  for (int i = 0; i < kTickables; ++i) {
    sw::GameObject& object = scene.CreateGameObject("t");
    object.SetActive(false);
    object.AddComponent<GroupTicker>().group = i / (kTickables / kGroups);
    object.SetActive(true);
  }
  world.Step();
  return manager;
}

// 10,000 tickables that are not components, 10 groups of 1,000.
TickManager& PlainTickWorld(sw::World& world, std::vector<std::unique_ptr<PlainTickable>>& items) {
  TickManager& manager = world.GetScene().CreateGameObject("ticks").AddComponent<TickManager>();
  for (int i = 0; i < kTickables; ++i) {
    items.push_back(std::make_unique<PlainTickable>(i / (kTickables / kGroups)));
    manager.AddTickable(items.back().get());
  }
  return manager;
}

void EngineWorld(sw::World& world) {
  for (int i = 0; i < kTickables; ++i) world.GetScene().CreateGameObject("e").AddComponent<EngineTicker>();
  world.Step();
}

void BM_TickManagerPassPlainTickables(benchmark::State& state) {
  sw::World world;
  std::vector<std::unique_ptr<PlainTickable>> items;
  TickManager& manager = PlainTickWorld(world, items);
  for (auto _ : state) {
    manager.OnUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTickables);
}
BENCHMARK(BM_TickManagerPassPlainTickables);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
  const auto items = PlainItems();
  for (auto _ : state) {
    for (const auto& item : items) item->Update(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTickables);
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_TickManagerPass10kIn10Groups(benchmark::State& state) {
  sw::World world;
  TickManager& manager = TickWorld(world);
  for (auto _ : state) {
    manager.OnUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTickables);
}
BENCHMARK(BM_TickManagerPass10kIn10Groups);

// Side by side in each iteration, so that a noisy machine moves them together: the ratios are the figures.
// pass_over_plain: the manager's pass over 10,000 plain tickables, made like the plain loop's objects, against the
// plain loop; behaviours_over_plain: the same pass over 10,000 TickableBehaviours, which lie scattered among their
// objects; behaviours_over_engine: that pass against the engine's OnUpdate of 10,000 behaviours.
void BM_TickManagerPassRatios(benchmark::State& state) {
  const auto items = PlainItems();
  sw::World engineWorld;
  EngineWorld(engineWorld);
  sw::World behaviourWorld;
  TickManager& behaviourManager = TickWorld(behaviourWorld);
  sw::World plainWorld;
  std::vector<std::unique_ptr<PlainTickable>> tickables;
  TickManager& plainManager = PlainTickWorld(plainWorld, tickables);
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{}, pass{}, behaviours{}, engine{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const auto& item : items) item->Update(1.0f / 60.0f);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    plainManager.OnUpdate();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    behaviourManager.OnUpdate();
    benchmark::ClobberMemory();
    const auto t3 = Clock::now();
    engineWorld.GetScene().RunUpdatePhase();
    benchmark::ClobberMemory();
    const auto t4 = Clock::now();
    plain += t1 - t0;
    pass += t2 - t1;
    behaviours += t3 - t2;
    engine += t4 - t3;
  }
  const auto ratio = [](Clock::duration a, Clock::duration b) {
    return static_cast<double>(a.count()) / static_cast<double>(b.count());
  };
  state.counters["pass_over_plain"] = ratio(pass, plain);
  state.counters["behaviours_over_plain"] = ratio(behaviours, plain);
  state.counters["behaviours_over_engine"] = ratio(behaviours, engine);
}
BENCHMARK(BM_TickManagerPassRatios);

// A root and 19 children, each with a behaviour.
std::shared_ptr<const sw::Template> PooledTemplate() {
  sw::Json children = sw::Json::array();
  for (int i = 1; i < kPooledObjects; ++i) {
    children.push_back({{"name", "part" + std::to_string(i)},
                        {"position", {i, 0, 0}},
                        {"components", {{"CoreBench.Part", sw::Json::object()}}}});
  }
  sw::Json data = {
      {"name", "twenty"},
      {"root", {{"name", "root"}, {"components", {{"CoreBench.Part", sw::Json::object()}}}, {"children", children}}}};
  return sw::Template::FromJson(data, "bench", nullptr);
}

void RegisterBenchTypes() {
  Tovrek::Core::Runtime::RegisterCoreTypes();
  sw::TypeRegistry::Add<Part>();
}

void BM_PoolTakeOutAndPutBack20(benchmark::State& state) {
  RegisterBenchTypes();
  sw::World world;
  sw::GameObject& original = world.GetScene().Clone(*PooledTemplate());
  FastPool pool(&original, nullptr, true, 1, 0);
  for (auto _ : state) {
    sw::GameObject* object = pool.FastInstantiate({1, 2, 3});
    pool.FastDestroy(object);
  }
}
BENCHMARK(BM_PoolTakeOutAndPutBack20);

void BM_CloneAndDestroy20(benchmark::State& state) {
  RegisterBenchTypes();
  sw::World world;
  sw::Scene& scene = world.GetScene();
  const auto t = PooledTemplate();
  for (auto _ : state) {
    sw::GameObject& clone = scene.Clone(*t, {1, 2, 3}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    scene.DestroyNow(clone);
    scene.RunEndOfFramePhase();  // where the memory is released
  }
}
BENCHMARK(BM_CloneAndDestroy20);

void BM_CloneLiveAndDestroy20(benchmark::State& state) {
  RegisterBenchTypes();
  sw::World world;
  sw::Scene& scene = world.GetScene();
  sw::GameObject& original = scene.Clone(*PooledTemplate());
  for (auto _ : state) {
    sw::GameObject& clone = scene.Clone(original, {1, 2, 3}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    scene.DestroyNow(clone);
    scene.RunEndOfFramePhase();
  }
}
BENCHMARK(BM_CloneLiveAndDestroy20);

// Side by side: a take-out and put-back, a clone of the stored template and its destruction, and the same for a
// clone of a live object (what the pool itself clones from).
void BM_PoolSpeedUpOverCloning20(benchmark::State& state) {
  RegisterBenchTypes();
  sw::World world;
  sw::Scene& scene = world.GetScene();
  const auto t = PooledTemplate();
  sw::GameObject& original = scene.Clone(*t);
  FastPool pool(&original, nullptr, true, 1, 0);
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  using Clock = std::chrono::steady_clock;
  Clock::duration pooled{}, fromTemplate{}, fromLive{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pool.FastDestroy(pool.FastInstantiate({1, 2, 3}));
    const auto t1 = Clock::now();
    scene.DestroyNow(scene.Clone(*t, {1, 2, 3}, identity));
    scene.RunEndOfFramePhase();
    const auto t2 = Clock::now();
    scene.DestroyNow(scene.Clone(original, {1, 2, 3}, identity));
    scene.RunEndOfFramePhase();
    const auto t3 = Clock::now();
    pooled += t1 - t0;
    fromTemplate += t2 - t1;
    fromLive += t3 - t2;
  }
  state.counters["over_template_clone"] =
      static_cast<double>(fromTemplate.count()) / static_cast<double>(pooled.count());
  state.counters["over_live_clone"] = static_cast<double>(fromLive.count()) / static_cast<double>(pooled.count());
}
BENCHMARK(BM_PoolSpeedUpOverCloning20);

class Stepper final : public Process {
 public:
  void Update(float dt) override { time += dt; }
  void OnBegin() override {}
  void OnTerminate() override {}
  float time = 0.0f;
};

void BM_ProcessManagerStep1000(benchmark::State& state) {
  ProcessManager manager;
  for (int i = 0; i < kProcesses; ++i) manager.LaunchProcess(std::make_shared<Stepper>());
  for (auto _ : state) {
    manager.UpdateProcesses(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kProcesses);
}
BENCHMARK(BM_ProcessManagerStep1000);

}  // namespace
