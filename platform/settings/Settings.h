#pragma once

#include <cstdint>
#include <string_view>

namespace sw {

// Game code's way to stored settings, through the running world's store. A world that keeps no settings gives the
// default from GetInt and reports every SetInt; with no world running, every call throws (see WorldServices).
class Settings {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static void SetInt(std::string_view key, int32_t value);
  static bool HasKey(std::string_view key);
};

}  // namespace sw
