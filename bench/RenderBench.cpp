#include <benchmark/benchmark.h>

#include <string>

#include "platform/loop/World.h"
#include "platform/math/Euler.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {

// The laser asks for the main camera every frame: a scene of `objects` objects with renderers, one camera created
// last, behind two tagged decoys (one disabled, one inactive).
void BM_RenderMainCamera(benchmark::State& state) {
  sw::World world;
  sw::Scene& scene = world.GetScene();
  for (int64_t i = 0; i < state.range(0); ++i) {
    scene.CreateGameObject("prop" + std::to_string(i)).AddComponent<sw::MeshRenderer>();
  }
  sw::GameObject& disabled = scene.CreateGameObject("disabled");
  disabled.SetTag(sw::Camera::kMainCameraTag);
  disabled.AddComponent<sw::Camera>().SetEnabled(false);
  sw::GameObject& inactive = scene.CreateGameObject("inactive");
  inactive.SetTag(sw::Camera::kMainCameraTag);
  inactive.AddComponent<sw::Camera>();
  inactive.SetActive(false);
  sw::GameObject& eye = scene.CreateGameObject("eye");
  eye.SetTag(sw::Camera::kMainCameraTag);
  eye.AddComponent<sw::Camera>();
  for (auto _ : state) benchmark::DoNotOptimize(sw::Camera::GetMain());
}
BENCHMARK(BM_RenderMainCamera)->Arg(200)->Arg(2000);

// A ray through a screen point and a world point back to the screen, as the laser and the hand overlay use them.
void BM_RenderCameraConversions(benchmark::State& state) {
  sw::World world;
  sw::Camera& camera = world.GetScene().CreateGameObject("eye").AddComponent<sw::Camera>();
  camera.GetTransform().SetPosition({1, 2, 3});
  camera.GetTransform().SetRotation(sw::QuatFromEuler({20, 45, 0}));
  glm::vec3 screen{300, 700, 0};
  for (auto _ : state) {
    const sw::Ray ray = camera.ScreenPointToRay(screen);
    screen = camera.WorldToScreenPoint(ray.GetPoint(10.0f));
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_RenderCameraConversions);

}  // namespace
