/*
 * Draws the game with OpenGL and checks what reaches the frame, the files and the exit status. One
 * fixture puts the GL backend into a test scene and samples pixels through a probe, so its window
 * has to outlive the world that owns the backend. The other calls RunWindowed with command-line
 * arguments and a temporary data folder, then looks at screenshots, recordings, the event log and
 * the error text. One broken asset is also run headless to compare the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"
#include "game/GameTypes.h"
#include "game/scaling/ScalableObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "tests/game/GameScene.h"
#include "tests/platform/render/FrameProbe.h"
#include "tests/support/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace sw::test {
namespace {

// The shipped game drawn by the GLES 3 backend on a hidden window.
class RenderedGameTest : public GameScene {
 protected:
  void SetUp() override {
    window = OpenTestWindow();
    ASSERT_NE(window, nullptr);
    GameScene::SetUp();
    auto owned = std::make_unique<GlRenderBackend>(*window);
    // The world takes ownership of the backend below, so the probe keeps a plain pointer, which is
    // valid only until TearDown resets the world.
    frame.backend = owned.get();
    frame.backend->SetKeepPixels(true);
    (*world)->SetRenderBackend(std::move(owned));
  }
  void TearDown() override {
    GameScene::TearDown();
    world.reset();  // the backend goes before its window
    window.reset();
  }

  // Pixels of an outline's colour in the frame, and the box around them.
  struct Band {
    int count = 0;
    // The corners start inside out, so the first match sets both. With a count of 0 they still
    // hold these values and describe no box.
    glm::ivec2 min{1 << 20}, max{-1};
  };
  Band FindColour(Color colour) const {
    Band band;
    const glm::vec3 want(colour.r, colour.g, colour.b);
    for (int y = 0; y < frame.Size().y; ++y) {
      for (int x = 0; x < frame.Size().x; ++x) {
        // The distance spans all three channels: an error of 0.03 in each gives about 0.052 and
        // matches, while 0.04 in each gives about 0.069 and does not.
        if (glm::distance(frame.Pixel(x, y), want) > 0.06f) continue;
        ++band.count;
        band.min = glm::min(band.min, glm::ivec2(x, y));
        band.max = glm::max(band.max, glm::ivec2(x, y));
      }
    }
    return band;
  }

  std::unique_ptr<Window> window;
  FrameProbe frame;
};

TEST_F(RenderedGameTest, LevelZeroShowsSkyAboveGroundAndOutlinesTheAimedPlank) {
  world->Step();
  frame.Keep("level0-start.png");
  const glm::ivec2 size = frame.Size();
  ASSERT_EQ(size, glm::ivec2(540, 960));
  // Rows count from the top of the picture, so y = 10 is sky and half the height is ground.
  const glm::vec3 sky = frame.Pixel(size.x / 2, 10);
  EXPECT_GT(sky.z, sky.x + 0.15f) << "blue at the top";
  EXPECT_GT(FrameProbe::Luma(sky), 0.5f) << "and bright";
  const glm::vec3 ground = frame.Pixel(size.x / 2, size.y / 2);
  EXPECT_GT(ground.y, ground.x) << "grass below";
  EXPECT_GT(ground.y, ground.z + 0.1f);

  Outline& outline = Get<Outline>("Plank");
  const Color colour = outline.GetColor();
  // A few pixels elsewhere in the picture may happen to have the outline's colour, so up to 19 are
  // let through.
  EXPECT_LT(FindColour(colour).count, 20) << "no outline before the laser rests on the plank";

  ASSERT_NE(AimDown(), nullptr);
  ASSERT_TRUE(outline.IsHighlighted());
  // The plank is highlighted by now, but the last frame was drawn without it. Another step is
  // needed before the band is in the pixels.
  world->Step();
  frame.Keep("level0-aimed.png");
  const Band band = FindColour(colour);
  // A band a few pixels wide round the plank's edge: hundreds of pixels, framing the plank's centre.
  EXPECT_GT(band.count, 400);
  const glm::ivec2 centre = frame.PixelOf(*Camera::GetMain((*world)->GetScene()), outline.GetTransform().GetPosition());
  EXPECT_LT(band.min.x, centre.x);
  EXPECT_GT(band.max.x, centre.x);
  EXPECT_LT(band.min.y, centre.y);
  EXPECT_GT(band.max.y, centre.y);
  // A distance of 0.2 is well beyond the 0.06 that FindColour accepts, so the plank's centre
  // cannot have been counted as part of the band.
  EXPECT_GT(glm::distance(frame.Pixel(centre.x, centre.y), glm::vec3(colour.r, colour.g, colour.b)), 0.2f)
      << "the plank itself is not painted over";
}

class WindowedRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }
  // The window is a temporary and is gone again when this statement ends, before the run opens its
  // own.
  void SetUp() override { ASSERT_NE(OpenTestWindow(), nullptr); }  // the run opens its own; this checks for GL
  int Run(std::vector<std::string> args) {
    // Each run is pointed at the fixture's temporary data folder, so the callers give only the
    // arguments their test is about.
    args.insert(args.end(), {"--data-dir", data.GetPath().string()});
    return RunWindowed(Options::Parse(args));
  }
  TempDir data;
};

TEST_F(WindowedRunTest, FiveFramesAndAScreenshotMakeAPngOfTheWindow) {
  const std::string path = (data.GetPath() / "shot.png").string();
  ASSERT_EQ(Run({"--frames", "5", "--screenshot", path}), 0);
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  // Four channels were asked for, so pixel (x, y) starts at byte (y * width + x) * 4. For (270,
  // 10) in a picture 540 wide that is (5400 + 270) * 4 = 22680.
  const auto at = [&](int x, int y) { return glm::ivec4(glm::make_vec4(&pixels[(y * width + x) * 4])); };
  EXPECT_NE(at(270, 10), at(270, 700)) << "a picture, not a cleared screen";
  EXPECT_EQ(at(270, 10).w, 255);
  stbi_image_free(pixels);
}

TEST_F(WindowedRunTest, AScreenshotThatCannotBeWrittenIsAnErrorWithStatusTwo) {
  testing::internal::CaptureStderr();
  // The folder in this path does not exist, so the file cannot be created.
  const int status = Run({"--frames", "2", "--screenshot", (data.GetPath() / "no-such-dir" / "x.png").string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("cannot write the PNG file"), std::string::npos) << err;
}

// Every level is checked as the game starts, before its first frame, whichever level is played and whether or not
// its files are read while the window's renderer is built: a template that only a later level uses, broken, ends a
// run of level 0 with status 2 and the same file, place and expectation in a window as headless.
TEST_F(WindowedRunTest, ABrokenTemplateThatOnlyALaterLevelUsesIsRefusedAtLoad) {
  // The shipped assets, but for the canister's template, which level 4 is the first to use.
  const std::filesystem::path source = SIZEWISE_SOURCE_ASSETS;
  const std::filesystem::path assets = data.GetPath() / "assets";
  std::filesystem::create_directories(assets / "templates");
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    // The templates folder is made for real and not linked as a whole. Through such a link, the
    // broken template written below would land in the shipped assets.
    if (entry.path().filename() != "templates")
      std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
  }
  for (const auto& entry : std::filesystem::directory_iterator(source / "templates")) {
    // This file must stay unlinked for the same reason: opening the link for writing would
    // overwrite the shipped file.
    if (entry.path().filename() != "gas.json") {
      std::filesystem::create_symlink(entry.path(), assets / "templates" / entry.path().filename());
    }
  }
  std::ofstream(assets / "templates" / "gas.json") << R"({"root": {"components": {"NoSuchPart": {}}}})";
  const char* shipped = std::getenv("SIZEWISE_ASSETS");
  // The text is copied because setenv may invalidate what getenv returned. After that the pointer
  // serves only to tell a variable that was unset from one that was empty.
  const std::string restore = shipped != nullptr ? shipped : "";
  setenv("SIZEWISE_ASSETS", assets.string().c_str(), 1);

  const std::string shot = (data.GetPath() / "shot.png").string();
  testing::internal::CaptureStderr();
  const int windowed = Run({"--level", "0", "--frames", "1", "--screenshot", shot});
  const std::string windowedErr = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  const int headless = RunHeadless(
      Options::Parse({"--headless", "--level", "0", "--max-time", "1", "--data-dir", data.GetPath().string()}));
  const std::string headlessErr = testing::internal::GetCapturedStderr();
  // Put back before the checks below, so the changed environment spans just the two runs.
  if (shipped != nullptr) {
    setenv("SIZEWISE_ASSETS", restore.c_str(), 1);
  } else {
    unsetenv("SIZEWISE_ASSETS");
  }

  EXPECT_EQ(windowed, 2);
  EXPECT_EQ(headless, 2);
  EXPECT_NE(windowedErr.find("templates/gas.json: $.root.components.NoSuchPart: expected a registered component type"),
            std::string::npos)
      << windowedErr;
  EXPECT_NE(windowedErr.find("levels/level4.json: $.root."), std::string::npos) << "the level that uses it";
  // The whole texts must match, so neither way of running may add a line of its own.
  EXPECT_EQ(windowedErr, headlessErr);
  EXPECT_FALSE(std::filesystem::exists(shot)) << "no frame was drawn";
}

TEST_F(WindowedRunTest, ARecordingSavesEveryFrameAtThirtyAGameSecond) {
  const std::filesystem::path dir = data.GetPath() / "video";
  const std::string events = (data.GetPath() / "events.jsonl").string();
  testing::internal::CaptureStdout();
  // 0.2 s of game time at 30 frames a second makes the six frames expected below.
  ASSERT_EQ(Run({"--level", "0", "--autoplay", "--show-hand", "--hand-follow-mouse", "--max-time", "0.2", "--events",
                 events, "--record", dir.string()}),
            0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("recorded 6 frames at 30 a second into " + dir.string()), std::string::npos) << out;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order. The numbers are padded with zeros, so sorting by
  // name puts the frames in order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000001.png", "frame_000002.png", "frame_000003.png",
                                             "frame_000004.png", "frame_000005.png", "frame_000006.png"}));
  std::ifstream log(events);
  // Only the last line is kept: the quit event has to close the log, at the time and frame where
  // the recording stopped.
  std::string line, last;
  while (std::getline(log, line)) last = line;
  EXPECT_NE(last.find("{\"t\":0.2,\"frame\":6,\"event\":\"quit\""), std::string::npos) << last;

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load((dir / "frame_000006.png").string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  stbi_image_free(pixels);
}

TEST_F(WindowedRunTest, ARecordingFolderThatCannotBeUsedIsRefusedWithStatusTwo) {
  // A plain file takes the name, so it cannot serve as a folder. The temporary stream closes here,
  // before the run looks at it.
  std::ofstream(data.GetPath() / "taken") << "a file";
  testing::internal::CaptureStderr();
  const int status = Run({"--frames", "2", "--record", (data.GetPath() / "taken").string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("sizewise: --record " + (data.GetPath() / "taken").string() + ": not a folder"), std::string::npos)
      << err;
}

}  // namespace
}  // namespace sw::test
