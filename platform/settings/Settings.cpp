/*
 * Forwards each call to the store of the bound world, looked up anew every time, so nothing here
 * outlives a world.
 */
#include "platform/settings/Settings.h"

#include "platform/log/Log.h"
#include "platform/service/WorldServices.h"
#include "platform/settings/SettingsStore.h"

namespace sw {

namespace {
// Throws when no world is bound, and returns null when the world has no store; callers need to
// handle only the null.
SettingsStore* Bound(const char* call) { return WorldServices::Get(call).settings; }
}  // namespace

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
  SettingsStore* store = Bound("Settings::GetInt");
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

void Settings::SetInt(std::string_view key, int32_t value) {
  SettingsStore* store = Bound("Settings::SetInt");
  if (store == nullptr) {
    Log::Error("Settings are not available");
    return;
  }
  store->SetInt(key, value);
}

bool Settings::HasKey(std::string_view key) {
  SettingsStore* store = Bound("Settings::HasKey");
  return store != nullptr && store->HasKey(key);
}

}  // namespace sw
