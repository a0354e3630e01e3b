#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace sw {
namespace {

class SettingsTest : public testing::Test {
 protected:
  void TearDown() override { Settings::Bind(nullptr); }

  TempDir temp_{"settings-facade"};
};

TEST_F(SettingsTest, ReadsAndWritesTheBoundStore) {
  SettingsStore store(temp_.GetPath());
  Settings::Bind(&store);
  EXPECT_FALSE(Settings::HasKey("sensitivity"));
  EXPECT_EQ(Settings::GetInt("sensitivity", 50), 50);
  Settings::SetInt("sensitivity", 65);
  EXPECT_TRUE(Settings::HasKey("sensitivity"));
  EXPECT_EQ(Settings::GetInt("sensitivity", 50), 65);
  EXPECT_EQ(SettingsStore(temp_.GetPath()).GetInt("sensitivity", 0), 65);
}

TEST_F(SettingsTest, WithNothingBoundReadsDefaultsAndReportsEveryWrite) {
  SettingsStore store(temp_.GetPath());
  Settings::Bind(&store);
  Settings::Bind(nullptr);
  LogCapture capture;
  Settings::SetInt("sensitivity", 65);
  Settings::SetInt("sensitivity", 70);
  EXPECT_EQ(capture.Count(LogLevel::Error, "Settings are not available"), 2);
  EXPECT_EQ(Settings::GetInt("sensitivity", 50), 50);
  EXPECT_FALSE(Settings::HasKey("sensitivity"));
  EXPECT_FALSE(store.HasKey("sensitivity"));
}

}  // namespace
}  // namespace sw
