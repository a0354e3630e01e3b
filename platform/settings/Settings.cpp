#include "platform/settings/Settings.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace sw {

namespace {
SettingsStore* bound = nullptr;
}

void Settings::Bind(SettingsStore* store) { bound = store; }

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
  return bound != nullptr ? bound->GetInt(key, defaultValue) : defaultValue;
}

void Settings::SetInt(std::string_view key, int32_t value) {
  if (bound == nullptr) {
    Log::Error("Settings are not available");
    return;
  }
  bound->SetInt(key, value);
}

bool Settings::HasKey(std::string_view key) { return bound != nullptr && bound->HasKey(key); }

}  // namespace sw
