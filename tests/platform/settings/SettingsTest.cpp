/*
 * Checks that the Settings facade reads and writes the store of the running world, and what it
 * does when that world was given no data directory.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace sw {
namespace {

TEST(SettingsTest, ReadsAndWritesTheWorldsStore) {
  TempDir temp("settings-facade");
  {
    WorldOptions options;
    options.dataDir = temp.GetPath();
    test::TestWorld world(options);
    EXPECT_FALSE(Settings::HasKey("sensitivity"));
    EXPECT_EQ(Settings::GetInt("sensitivity", 50), 50);
    Settings::SetInt("sensitivity", 65);
    EXPECT_TRUE(Settings::HasKey("sensitivity"));
    EXPECT_EQ(Settings::GetInt("sensitivity", 50), 65);
  }
  // Read straight from disk after the world has ended, which shows that the facade wrote to the
  // world's dataDir.
  EXPECT_EQ(SettingsStore(temp.GetPath()).GetInt("sensitivity", 0), 65);
}

TEST(SettingsTest, AWorldWithoutAStoreReadsDefaultsAndReportsEveryWrite) {
  test::TestWorld world;
  Settings::SetInt("sensitivity", 65);
  Settings::SetInt("sensitivity", 70);
  // Both writes are reported, not just the first, and neither value is kept even in memory.
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Settings are not available"), 2);
  EXPECT_EQ(Settings::GetInt("sensitivity", 50), 50);
  EXPECT_FALSE(Settings::HasKey("sensitivity"));
}

}  // namespace
}  // namespace sw
