/*
 * Builds templates from JSON text and worlds from options, so tests can set up either in one call.
 */
#include "tests/support/TestWorld.h"

#include "platform/PlatformTypes.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"

namespace sw::test {

std::shared_ptr<const Template> ParseTemplate(const std::string& json, const std::string& source) {
  return Template::FromJson(JsonReader::Parse(json, source), source, Resources::Bound());
}

WorldOptions WithAssets(const std::filesystem::path& assetsDir) {
  WorldOptions options;
  options.assetsDir = assetsDir;
  return options;
}

// The comma operator registers types before world_ is constructed; the constructor body would be
// too late. log_, declared first, already exists by then.
TestWorld::TestWorld(WorldOptions options) : world_((RegisterPlatformTypes(), std::move(options))) {}

}  // namespace sw::test
