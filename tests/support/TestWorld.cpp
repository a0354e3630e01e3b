#include "support/TestWorld.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

#include "PlatformTypes.h"

namespace sw::test {

WorldOptions WithAssets(const std::filesystem::path& assetsDir) {
  WorldOptions options;
  options.assetsDir = assetsDir;
  return options;
}

TestWorld::TestWorld(WorldOptions options) : world_((RegisterPlatformTypes(), std::move(options))) {}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("sizewise-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace sw::test
