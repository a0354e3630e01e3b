// The stored settings file as the game finds it at start: read, and set aside and replaced when damaged.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzWorld.h"
#include "settings/SettingsStore.h"

namespace {

std::filesystem::path Dir() {
  static const std::filesystem::path dir = [] {
    // Memory-backed where there is such a place: every damaged file is moved aside and rewritten.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string name = (base / "sizewise-settings-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    return std::filesystem::path(name);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& fuzz = FuzzWorld::Get();
  const std::filesystem::path dir = Dir();
  std::filesystem::remove(dir / "settings.json.bad");
  {
    std::ofstream out(dir / "settings.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  sw::SettingsStore store(dir);
  if (store.HasKey("currentLevel")) (void)store.GetInt("currentLevel", 0);
  fuzz.ClearLog();
  return 0;
}
