#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sw {

class Template;

// Where the tree builder loads the templates that nodes name ("template": "wood_plank"). The resource folder
// (resources/Resources) is the one a world gives its scene; the scene knows it only through this.
class TemplateLoader {
 public:
  virtual ~TemplateLoader() = default;

  // Null when no such template exists. Bad data throws LoadError; a name that could leave the folder throws
  // std::invalid_argument.
  virtual std::shared_ptr<const Template> LoadTemplate(const std::string& name) = 0;
  // Where the templates are looked for, for messages.
  virtual std::filesystem::path GetTemplateFolder() const = 0;
};

}  // namespace sw
