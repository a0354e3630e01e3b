#include <benchmark/benchmark.h>

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/loop/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace {

// One tween phase with `count` tweens running, each on its own object: moves, local moves, scales and turns.
void BM_TweenAdvance(benchmark::State& state) {
  sw::World world;
  sw::TweenRunner& runner = world.GetTweens();
  const int64_t count = state.range(0);
  constexpr float kLong = 1e6f;  // s; none ends while the benchmark runs
  const glm::quat turn = glm::angleAxis(3.0f, glm::vec3(0, 1, 0));
  for (int64_t i = 0; i < count; ++i) {
    sw::Transform& t = world.GetScene().CreateGameObject("tweened").GetTransform();
    switch (i % 4) {
      case 0:
        runner.MoveTo(t, {1, 2, 3}, kLong);
        break;
      case 1:
        runner.LocalMoveTo(t, {1, 2, 3}, kLong).SetEase(sw::Ease::OutQuad);
        break;
      case 2:
        runner.ScaleTo(t, {2, 2, 2}, kLong).SetEase(sw::Ease::OutBack);
        break;
      default:
        runner.RotateTo(t, turn, kLong);
        break;
    }
  }
  for (auto _ : state) runner.Advance(1.0f / 60.0f);
  if (runner.GetActiveCount() != count) state.SkipWithError("a tween ended early");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenAdvance)->Arg(1000);

}  // namespace
