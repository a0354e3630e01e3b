/*
 * Finds the assets folder, checks asset names and loads templates and JSON files through two
 * caches keyed by asset name. LoadTemplate adds the templates prefix and goes through
 * LoadTemplateAsset, so both ways of naming a template share one cache entry. A name is checked
 * before it becomes a path. Absent files give null and are not cached, so a file added later is
 * still found.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/Template.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
constexpr std::string_view kPartFolder = "templates/";

// What is there but cannot be read as a file (a directory, a FIFO, no permission) is refused by the reader, with
// the reason, rather than taken for no asset.
bool IsAbsent(const std::filesystem::path& path) {
  std::error_code ec;
  return !std::filesystem::exists(path, ec) && !ec;
}
}  // namespace

Resources::Resources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::filesystem::path Resources::DefaultAssetsDir() {
  const char* env = std::getenv("SIZEWISE_ASSETS");
  // A variable that is set but empty counts as unset.
  if (env != nullptr && *env != '\0') return env;
#ifdef __EMSCRIPTEN__
  return "/assets";  // where the page's data file puts them
#else
  // Installed, the executable is <prefix>/bin/sizewise; built, <build>/app/sizewise beside <build>/share.
  const std::filesystem::path assets = "share/sizewise/assets";
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the link the path stays relative, and so depends on the working directory.
  if (ec) return assets;
  // Dropping the file name and then its folder turns /usr/bin/sizewise into /usr, which gives
  // /usr/share/sizewise/assets.
  return executable.parent_path().parent_path() / assets;
#endif
}

Resources* Resources::Bound() {
  const WorldServices* services = WorldServices::Find();
  return services != nullptr ? services->resources : nullptr;
}

bool Resources::IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (char c : name) {
    // The cast is needed because isalnum is undefined for negative char values.
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    // In the last segment find gives npos, which min cuts to the size. "levels/level0" has 13
    // characters: the segments end at 6 and 13, then start is 14 and the loop stops. Whole
    // segments are compared, so "a..b" passes and "a/../b" does not.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path Resources::GetAssetPath(const std::string& name) const { return assetsDir_ / (name + ".json"); }

std::filesystem::path Resources::GetTemplatePath(const std::string& name) const {
  return GetAssetPath(std::string(kPartFolder) + name);
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& name) {
  if (!IsSafeName(name)) throw std::invalid_argument("\"" + name + "\" is not a template name");
  return LoadTemplateAsset(std::string(kPartFolder) + name);
}

std::shared_ptr<const Template> Resources::LoadTemplateAsset(const std::string& name) {
  if (!IsSafeName(name)) throw std::invalid_argument("\"" + name + "\" is not an asset name");
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const std::filesystem::path path = GetAssetPath(name);
  if (IsAbsent(path)) return nullptr;
  // Loading can come back here, since LoadFile is given this loader. If A needs B and B needs A,
  // loading_ holds A and B when A is asked for again, and the load fails instead of recursing
  // without end.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    throw LoadError(path.string(), "$", "a template that does not contain itself");
  }
  loading_.push_back(name);
  std::shared_ptr<const Template> loaded;
  try {
    // What the templates folder holds are parts, finished by the levels and scenes that use them.
    loaded = Template::LoadFile(path, this, name.starts_with(kPartFolder));
  } catch (...) {
    // A name left behind after a failure would make the next attempt look like a template
    // containing itself.
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  cache_[name] = loaded;
  return loaded;
}

std::shared_ptr<const Json> Resources::LoadJsonAsset(const std::string& name) {
  if (!IsSafeName(name)) throw std::invalid_argument("\"" + name + "\" is not an asset name");
  if (auto it = jsonCache_.find(name); it != jsonCache_.end()) return it->second;
  const std::filesystem::path path = GetAssetPath(name);
  if (IsAbsent(path)) return nullptr;
  auto loaded = std::make_shared<const Json>(JsonReader::ReadFile(path));
  jsonCache_[name] = loaded;
  return loaded;
}

}  // namespace sw
