#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/loop/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/RandomStream.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {

constexpr int kResting = 200;
constexpr int kFalling = 50;
constexpr int kPhasesPerDrop = 90;  // the falling bodies land within this, then go up again

// 200 boxes asleep on the ground in a grid, and 50 boxes and balls dropped onto a clear part of it.
class Yard {
 public:
  Yard() {
    sw::Scene& scene = world_.GetScene();
    sw::GameObject& ground = scene.CreateGameObject("ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<sw::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
    for (int i = 0; i < kResting; ++i) {
      sw::GameObject& go = scene.CreateGameObject("resting" + std::to_string(i));
      go.GetTransform().SetPosition(
          {-30.0f + 2.0f * static_cast<float>(i % 20), 0.5f, 2.0f * static_cast<float>(i / 20)});
      go.AddComponent<sw::BoxCollider>();
      go.AddComponent<sw::RigidBody>();
    }
    for (int i = 0; i < kFalling; ++i) {
      sw::GameObject& go = scene.CreateGameObject("falling" + std::to_string(i));
      if (i % 2 == 0) {
        go.AddComponent<sw::BoxCollider>().SetSize({0.8f, 0.6f, 0.8f});
      } else {
        go.AddComponent<sw::SphereCollider>().SetRadius(0.4f);
      }
      falling_.push_back(&go.AddComponent<sw::RigidBody>());
    }
    Drop();
    for (int i = 0; i < 300; ++i) Phase();  // the grid falls asleep
    Drop();
  }

  void Phase() { world_.GetPhysics().RunPhase(1.0f / 60.0f); }

  void Drop() {
    for (size_t i = 0; i < falling_.size(); ++i) {
      const auto n = static_cast<float>(i);
      falling_[i]->GetTransform().SetPosition(
          {20.0f + 1.5f * static_cast<float>(i % 5), 3.0f + 0.7f * n, 2.0f * static_cast<float>(i / 5 % 10)});
      falling_[i]->SetVelocity(glm::vec3(0.0f));
      falling_[i]->SetAngularVelocity(glm::vec3(0.0f));
    }
  }

  sw::World& GetWorld() { return world_; }

 private:
  sw::World world_;
  std::vector<sw::RigidBody*> falling_;
};

void BM_PhysicsPhase200Resting50Falling(benchmark::State& state) {
  Yard yard;
  int phase = 0;
  for (auto _ : state) {
    yard.Phase();
    if (++phase == kPhasesPerDrop) {
      state.PauseTiming();
      phase = 0;
      yard.Drop();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsPhase200Resting50Falling)->Unit(benchmark::kMicrosecond);

// 1,000 rays down onto the same scene; with auto sync each one first checks the whole scene for changes.
void BM_Raycast1000(benchmark::State& state) {
  const bool autoSync = state.range(0) != 0;
  Yard yard;
  for (int i = 0; i < 40; ++i) yard.Phase();  // some of the falling ones in the air, some landed
  sw::RandomStream random;
  random.Seed(7);
  std::vector<glm::vec3> origins;
  for (int i = 0; i < 1000; ++i) origins.push_back({random.Range(-32.0f, 30.0f), 20.0f, random.Range(-2.0f, 20.0f)});
  sw::Physics::SetAutoSyncTransforms(autoSync);
  int hits = 0;
  for (auto _ : state) {
    if (!autoSync) sw::Physics::SyncTransforms();
    for (const glm::vec3& origin : origins) {
      sw::RaycastHit hit;
      hits += sw::Physics::Raycast(origin, {0.0f, -1.0f, 0.2f}, hit, 100.0f, -1025) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycast1000)->ArgName("autoSync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The check a query makes before it casts, over the same 251 colliders and 250 bodies.
void BM_PhysicsSync(benchmark::State& state) {
  Yard yard;
  for (auto _ : state) sw::Physics::SyncTransforms();
}
BENCHMARK(BM_PhysicsSync)->Unit(benchmark::kMicrosecond);

}  // namespace
