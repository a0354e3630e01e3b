// The stored settings file as the game finds it at start: read, and set aside and replaced when damaged.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/FuzzWorld.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Memory-backed where there is such a place: every damaged file is moved aside and rewritten. Removed at exit.
class SettingsDir {
 public:
  SettingsDir() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string name = (base / "sizewise-settings-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path_ = name;
  }
  ~SettingsDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& GetPath() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& Dir() {
  static const SettingsDir dir;
  return dir.GetPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& fuzz = FuzzWorld::Get();
  const std::filesystem::path& dir = Dir();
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
