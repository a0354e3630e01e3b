/*
 * Checks that SpriteInfo::Load takes a picture's size from its PNG and its pivot from a JSON file
 * beside it, and that bad input is refused with the file or field named. The fixture writes both
 * files into a temporary folder, and Resources reads from that same folder. Members are built in
 * declaration order, so dir must stay ahead of sprites and resources, which are made from its
 * path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gl/PngWriter.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/SpriteInfo.h"
#include "tests/support/TempDir.h"

namespace sw::test {
namespace {

class SpriteInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(sprites); }
  void Picture(const std::string& name, int width, int height) {
    std::filesystem::create_directories((sprites / name).parent_path());
    PngWriter::Write(sprites / (name + ".png"), width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0));
  }
  // An ofstream creates no directories, so a name with a folder in it needs Picture called first.
  void Beside(const std::string& name, const std::string& json) { std::ofstream(sprites / (name + ".json")) << json; }

  TempDir dir{"sprite-info"};
  std::filesystem::path sprites = SpriteCache::SpritesDir(dir.GetPath());
  Resources resources{dir.GetPath()};
};

TEST_F(SpriteInfoTest, ThePngGivesTheSizeAndTheFileBesideItThePivot) {
  Picture("hand/tip", 30, 70);
  Beside("hand/tip", R"({ "pivot": [12, 66.5] })");
  Picture("plain", 9, 4);
  const SpriteInfo tip = SpriteInfo::Load(resources, "hand/tip");
  EXPECT_EQ(tip.size, glm::vec2(30, 70));
  EXPECT_EQ(tip.pivot, glm::vec2(12, 66.5f));
  const SpriteInfo plain = SpriteInfo::Load(resources, "plain");
  EXPECT_EQ(plain.size, glm::vec2(9, 4));
  EXPECT_EQ(plain.pivot, glm::vec2(4.5f, 2)) << "the centre without a pivot file";
  // No file is written for this name: the size must match a constant and the pivot falls at the
  // centre.
  const SpriteInfo circle = SpriteInfo::Load(resources, SpriteCache::kCircle);
  EXPECT_EQ(circle.size, glm::vec2(SpriteCache::kCircleSize));
  EXPECT_EQ(circle.pivot, circle.size * 0.5f);
}

TEST_F(SpriteInfoTest, MissingPicturesBadPivotsAndUnsafeNamesAreRefused) {
  EXPECT_THROW(SpriteInfo::Load(resources, "nowhere"), std::runtime_error);
  std::ofstream(sprites / "text.png") << "not a picture, though long enough to hold a header";
  // Caught by hand because EXPECT_THROW would not show whether the message names the file.
  try {
    SpriteInfo::Load(resources, "text");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("text.png: not a PNG picture"), std::string::npos) << e.what();
  }
  EXPECT_THROW(SpriteInfo::Load(resources, "../secret"), std::invalid_argument);

  Picture("tip", 8, 8);
  // Each pair holds the file's text and the JSON path the error must report: the root when it is
  // not an object, the pivot field when it is absent, too short or holds a string.
  const std::pair<const char*, const char*> bad[] = {
      {R"([1, 2])", "$"},
      {R"({})", "$.pivot"},
      {R"({ "pivot": [1] })", "$.pivot"},
      {R"({ "pivot": ["1", 2] })", "$.pivot"},
  };
  for (const auto& [json, path] : bad) {
    SCOPED_TRACE(json);
    Resources fresh(dir.GetPath());  // pivot files are read once per folder
    Beside("tip", json);
    try {
      SpriteInfo::Load(fresh, "tip");
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), path);
      EXPECT_NE(e.GetFile().find("tip.json"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace sw::test
