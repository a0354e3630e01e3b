#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/JsonFwd.h"
#include "platform/scene/TemplateLoader.h"

namespace sw {

// The resource folder: templates by name from <assets>/templates/<name>.json, loaded once, and the data assets
// beside them. It is the template loader of its world's scene.
class Resources : public TemplateLoader {
 public:
  explicit Resources(std::filesystem::path assetsDir);

  // $SIZEWISE_ASSETS when set, else share/sizewise/assets beside the executable's folder (an installed game, or a
  // build tree, which links it to the source tree's assets).
  static std::filesystem::path DefaultAssetsDir();

  // The running world's, or null.
  static Resources* Bound();

  const std::filesystem::path& GetAssetsDir() const { return assetsDir_; }
  // An asset's name is its path under the assets folder, without ".json": "levels/level0".
  std::filesystem::path GetAssetPath(const std::string& name) const;
  std::filesystem::path GetTemplatePath(const std::string& name) const;

  // A template from the templates folder by name ("UpdateManager" is templates/UpdateManager.json).
  // Null when no such template exists. Bad data throws LoadError; a name that could leave the
  // assets folder throws std::invalid_argument.
  std::shared_ptr<const Template> LoadTemplate(const std::string& name) override;
  std::filesystem::path GetTemplateFolder() const override { return assetsDir_ / "templates"; }
  // The same for a template anywhere under the assets folder, by asset name.
  std::shared_ptr<const Template> LoadTemplateAsset(const std::string& name);
  // An asset file's JSON; null when it does not exist. Bad JSON throws LoadError.
  std::shared_ptr<const Json> LoadJsonAsset(const std::string& name);

  // A template name is relative, of letters, digits, '_', '-', '.' and '/', without "..".
  static bool IsSafeName(const std::string& name);

 private:
  std::filesystem::path assetsDir_;
  std::map<std::string, std::shared_ptr<const Template>> cache_;  // by asset name
  std::map<std::string, std::shared_ptr<const Json>> jsonCache_;
  std::vector<std::string> loading_;  // to refuse a template that contains itself
};

}  // namespace sw
