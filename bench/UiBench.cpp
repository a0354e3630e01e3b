/*
 * Times a button lookup on canvases of growing size. The tree is built once, before the timing
 * loop, so the measured part is FindButtonAt at one fixed point; the runs with 10, 100 and 1000
 * panels show how its cost grows with the tree.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/loop/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace {

// A tap on a canvas of `count` panels, each holding a button with a label: the whole tree is laid out and
// hit tested, as every tap does.
void BM_UiTapHitTest(benchmark::State& state) {
  sw::World world;
  sw::Scene& scene = world.GetScene();
  sw::GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<sw::Canvas>();
  const int64_t count = state.range(0);
  for (int64_t i = 0; i < count; ++i) {
    sw::GameObject& panel = scene.CreateGameObject("Panel", &canvas.GetTransform());
    sw::RectTransform& panelRect = panel.AddComponent<sw::RectTransform>();
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({1, 1});
    panelRect.SetSizeDelta({-40, -40});
    sw::GameObject& button = scene.CreateGameObject("Button", &panel.GetTransform());
    // Ten columns 100 apart, from -450 to 450, then over again: i = 13 gives 3 * 100 - 450 = -150.
    button.AddComponent<sw::RectTransform>().SetAnchoredPosition({static_cast<float>(i % 10) * 100.0f - 450.0f, 0});
    button.AddComponent<sw::Image>();
    button.AddComponent<sw::Button>();
    sw::GameObject& label = scene.CreateGameObject("Label", &button.GetTransform());
    label.AddComponent<sw::RectTransform>().SetSizeDelta({80, 40});
  }
  for (auto _ : state) benchmark::DoNotOptimize(sw::UiInput::FindButtonAt(scene, {540, 960}));
  // Counts panels, so the three sizes can be compared by their rate per panel.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UiTapHitTest)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
