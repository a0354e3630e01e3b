#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/fracture/FractureManager.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/loop/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// One frame with `count` particles alive in a single system under gravity: the CPU side of a gas burst.
void BM_ParticleSimulate(benchmark::State& state) {
  sw::World world;
  const int64_t count = state.range(0);
  sw::ParticleSystem& fx = world.GetScene().CreateGameObject("fx").AddComponent<sw::ParticleSystem>();
  fx.SetMaxParticles(static_cast<int>(count));
  fx.SetBurstCount(static_cast<int>(count));
  fx.SetRateOverTime(0.0f);
  fx.SetStartLifetime(1e6f);
  fx.SetDuration(1e6f);
  fx.SetGravityModifier(1.0f);
  world.Step();
  for (auto _ : state) world.Step();
  if (fx.GetParticleCount() != count) state.SkipWithError("particles died early");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000)->Arg(10000);

// Demolishing a plank into `pieces` fragments, then the next frame's physics with them falling, then clearing them.
void BM_FractureDemolish(benchmark::State& state) {
  sw::World world;
  sw::Scene& scene = world.GetScene();
  const int pieces = static_cast<int>(state.range(0));
  for (auto _ : state) {
    sw::GameObject& plank = scene.CreateGameObject("plank");
    plank.GetTransform().SetLocalScale({2.0f, 0.2f, 1.0f});
    plank.AddComponent<sw::BoxCollider>();
    sw::MeshFracture& fracture = plank.AddComponent<sw::MeshFracture>();
    fracture.SetPieces(pieces);
    fracture.Demolish();
    world.Step();
    scene.DestroyNow(scene.FindObjectOfType<sw::FractureManager>()->GetGameObject());
    scene.DestroyNow(plank);
  }
  state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_FractureDemolish)->Arg(8)->Arg(32);

}  // namespace
