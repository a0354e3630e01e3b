#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/scene/Scene.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// One size for the camera, the canvases and the touches: the world's screen, which follows the drawable.
TEST(ScreenTest, TheDrawableSetsTheOneSizeCamerasCanvasesAndTouchesRead) {
  TestWorld world;
  Camera& camera = world.GetScene().CreateGameObject("eye").AddComponent<Camera>();
  Canvas& canvas = world.GetScene().CreateGameObject("ui").AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1080.0f / 1920.0f);

  world->SetRenderBackend(std::make_unique<NullRenderBackend>(glm::ivec2(640, 480)));
  EXPECT_EQ(world->GetScreen().GetSize(), glm::vec2(640, 480));
  EXPECT_FLOAT_EQ(camera.GetAspect(), 640.0f / 480.0f);
  EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 480.0f / Canvas::kReferenceHeight);
  EXPECT_EQ(canvas.GetPixelRect().width, 640.0f);
  EXPECT_EQ(Input::GetScreenWidth(), 640);

  // A resize that comes as input moves the same size.
  world->GetInput().SetScreenSize(300, 600);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 0.5f);
  EXPECT_EQ(world->GetScreen().GetWidth(), 300);
}

TEST(ScreenTest, ASizeBelowOnePixelIsRefusedAndTheSizeKept) {
  Screen screen;
  EXPECT_FALSE(screen.SetSize(0, 100));
  EXPECT_FALSE(screen.SetSize(100, -1));
  EXPECT_EQ(screen.GetSize(), glm::vec2(Screen::kDefaultWidth, Screen::kDefaultHeight));
  EXPECT_TRUE(screen.SetSize(1, 1));
  EXPECT_EQ(screen.GetSize(), glm::vec2(1, 1));

  TestWorld world;  // a backend with no drawable yet leaves the world's screen as it was
  world->SetRenderBackend(std::make_unique<NullRenderBackend>(glm::ivec2(0, 0)));
  EXPECT_EQ(world->GetScreen().GetSize(), glm::vec2(Screen::kDefaultWidth, Screen::kDefaultHeight));
}

}  // namespace
}  // namespace sw::test
