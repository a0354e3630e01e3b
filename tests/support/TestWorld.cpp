#include "support/TestWorld.h"

#include "PlatformTypes.h"

namespace sw::test {

WorldOptions WithAssets(const std::filesystem::path& assetsDir) {
  WorldOptions options;
  options.assetsDir = assetsDir;
  return options;
}

TestWorld::TestWorld(WorldOptions options) : world_((RegisterPlatformTypes(), std::move(options))) {}

}  // namespace sw::test
