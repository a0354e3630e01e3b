/*
 * Loads a `GameManager` from a template with the tuning asset of the source tree, and checks that
 * leaving the asset out fails while the template is read, before anything is cloned.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(GameManagerTest, HoldsTheShippedTuningAsset) {
  RegisterGameTypes();
  sw::test::TestWorld world;  // the assets folder of the source tree
  const auto t = sw::Template::FromJson(
      sw::Json::parse(R"({ "root": { "components": { "GameManager": { "config": "config/Config" } } } })"),
      "managers.json", sw::Resources::Bound());
  world.GetScene().Clone(*t);
  ASSERT_TRUE(GameManager::Instance());
  // Checks for a positive speed, not an exact one, so the asset can be retuned freely.
  EXPECT_GT(GameManager::Instance()->config->enemySpeed, 0.0f);

  EXPECT_THROW(sw::Template::FromJson(sw::Json::parse(R"({ "root": { "components": { "GameManager": {} } } })"),
                                      "managers.json", sw::Resources::Bound()),
               sw::LoadError)
      << "the tuning asset is required";
}

}  // namespace
