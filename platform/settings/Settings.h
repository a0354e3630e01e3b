#pragma once

#include <cstdint>
#include <string_view>

namespace sw {

class SettingsStore;

// Game code's way to stored settings, through the store the running world binds. With none bound, GetInt gives
// the default and SetInt reports that nothing can be stored.
class Settings {
 public:
  static void Bind(SettingsStore* store);  // nullptr unbinds

  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static void SetInt(std::string_view key, int32_t value);
  static bool HasKey(std::string_view key);
};

}  // namespace sw
