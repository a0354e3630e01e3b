/*
 * Checks that a component field can name an asset file by path and receive the loaded template or
 * data struct. The fixture writes JSON files into a temporary folder that serves as the world's
 * asset folder. Parsing a component that names them loads the files and reports bad ones, and
 * cloning gives the live Holder its references.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/AssetRef.h"
#include "platform/resources/AssetRefCodec.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

struct Tuning {
  SW_STRUCT(Tuning)
  static void Describe(TypeBuilder<Tuning>& t) { t.Field("speed", &Tuning::speed); }
  float speed = 1.0f;
};
SW_DEFINE_STRUCT(Tuning, "Test.Tuning")

class Holder : public Behaviour {
  SW_TYPE(Holder, Behaviour)
  static void Describe(TypeBuilder<Holder>& t) {
    t.Field("levels", &Holder::levels);
    t.Field("tuning", &Holder::tuning);
  }
  std::vector<AssetRef<Template>> levels;
  AssetRef<Tuning> tuning;
};
SW_DEFINE_TYPE(Holder, "Test.Holder")

class AssetRefTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, since parsing can accept "Test.Holder" only after the
  // type is registered.
  static void SetUpTestSuite() { TypeRegistry::Add<Holder>(); }
  // The name may contain folders, which are created first. The stream is a temporary, closed at
  // the end of its statement, so the file is complete before a test parses anything.
  void Write(const std::string& name, const std::string& text) {
    const auto path = assets.GetPath() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::shared_ptr<const Template> Parse(const std::string& text) { return ParseTemplate(text, "holder.json"); }
  // Declared before world, which is built from this path; being destroyed in reverse order, the
  // world ends before the folder does.
  TempDir assets;
  TestWorld world{WithAssets(assets.GetPath())};
};

TEST_F(AssetRefTest, FieldsNameTemplatesAndDataAssetsByPath) {
  Write("levels/level0", R"({ "name": "First", "root": { "name": "L0" } })");
  Write("config/Tuning", R"({ "speed": 3.5 })");
  GameObject& o = world.GetScene().Clone(*Parse(R"({ "root": { "components": { "Test.Holder": {
      "levels": ["levels/level0", "levels/level0"], "tuning": "config/Tuning" } } } })"));
  const Holder& h = *o.GetComponent<Holder>();
  ASSERT_EQ(h.levels.size(), 2u);
  EXPECT_EQ(h.levels[0]->GetName(), "First");
  EXPECT_EQ(h.levels[0].Get(), h.levels[1].Get()) << "loaded once";
  EXPECT_FLOAT_EQ(h.tuning->speed, 3.5f);
  // The object takes the name of the template's root, "L0", while "First" is the name of the
  // template itself.
  EXPECT_EQ(world.GetScene().Clone(*h.levels[0]).GetName(), "L0");
}

TEST_F(AssetRefTest, MissingUnsafeAndBadAssetsAreRefusedAtTheField) {
  // The file exists and is valid JSON, so what is refused is the misspelt field inside it.
  Write("config/Broken", R"({ "sped": 1 })");
  const std::pair<const char*, const char*> cases[] = {
      {R"("levels/nowhere")", "the name of an asset file"},
      {R"("../outside")", "without \"..\""},
      {R"("config/Broken")", "a field of Test.Tuning"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    // Values under "config" go to the single tuning reference as they are; the others are wrapped
    // in brackets for the levels list, so "../outside" becomes "levels": ["../outside"].
    const std::string field = std::string(value).find("config") != std::string::npos ? "tuning" : "levels";
    const std::string json = field == "tuning" ? std::string(value) : "[" + std::string(value) + "]";
    try {
      Parse(R"({ "root": { "components": { "Test.Holder": { ")" + field + "\": " + json + " } } } }");
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      // The file blamed is the one holding the reference, even when the mistake lies inside
      // config/Broken.
      EXPECT_EQ(e.GetFile(), "holder.json");
    }
  }
}

}  // namespace
}  // namespace sw::test
