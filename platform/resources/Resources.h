#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class Template;

// The resource folder: templates by name from <assets>/templates/<name>.json, loaded once.
class Resources {
 public:
  explicit Resources(std::filesystem::path assetsDir);

  // $SIZEWISE_ASSETS when set, else the assets folder of the source tree.
  static std::filesystem::path DefaultAssetsDir();

  static void Bind(Resources* resources);  // nullptr unbinds
  static Resources* Bound();

  const std::filesystem::path& GetAssetsDir() const { return assetsDir_; }
  std::filesystem::path GetTemplatePath(const std::string& name) const;

  // Null when no such template exists. Bad data throws LoadError; a name that could leave
  // the templates folder throws std::invalid_argument.
  std::shared_ptr<const Template> LoadTemplate(const std::string& name);

  // A template name is relative, of letters, digits, '_', '-', '.' and '/', without "..".
  static bool IsSafeName(const std::string& name);

 private:
  std::filesystem::path assetsDir_;
  std::map<std::string, std::shared_ptr<const Template>> cache_;
  std::vector<std::string> loading_;  // to refuse a template that contains itself
};

}  // namespace sw
