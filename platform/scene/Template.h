#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/JsonFwd.h"

namespace sw {

class TemplateLoader;
class TypeInfo;

// A stored object tree: {"name": ..., "root": node} for a template or level, or
// {"name": ..., "objects": [node, ...]} for a scene. A node:
//   {"id", "name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "template" (a template to build this node from, then override), "components", "children"}
// Loading checks the whole tree by building it once off-scene, so bad data is refused
// before anything reaches the scene. A part (a reusable piece such as a plank, from the
// templates folder) may leave required references open: the file that uses it sets them,
// and is checked for them.
class Template {
 public:
  // Throws LoadError naming `source`, the JSON path and what was expected.
  // `fallbackName` names it when the data has no "name".
  static std::shared_ptr<const Template> FromJson(Json data, std::string source, TemplateLoader* templates,
                                                  std::string fallbackName = {}, bool isPart = false);
  static std::shared_ptr<const Template> LoadFile(const std::filesystem::path& file, TemplateLoader* templates,
                                                  bool isPart = false);

  const std::string& GetName() const { return name_; }
  const std::string& GetSource() const { return source_; }
  ~Template();
  const Json& GetRoots() const { return *roots_; }  // an array of nodes
  bool HasSingleRoot() const;
  bool IsPart() const { return isPart_; }
  // Whether the single root carries a component of this type (or a derived one).
  bool RootHas(const TypeInfo& type) const;
  // The JSON path of root i in the source file, for messages.
  std::string GetRootPath(size_t index) const;

 private:
  friend class TreeWriter;
  Template(std::string name, std::string source, Json roots, bool isScene, bool isPart = false);

  std::string name_;
  std::string source_;
  std::unique_ptr<const Json> roots_;  // behind a pointer, so that this header only names Json
  bool isScene_;
  bool isPart_;
  std::vector<const TypeInfo*> rootTypes_;  // the single root's components, seen when it was checked
};

}  // namespace sw
