#include "scene/Template.h"

#include <fstream>
#include <sstream>

#include "reflect/LoadError.h"
#include "reflect/ReadContext.h"
#include "scene/GameObject.h"
#include "scene/TreeBuilder.h"

namespace sw {

std::shared_ptr<const Template> Template::FromJson(Json data, std::string source, Resources* resources,
                                                   std::string fallbackName) {
  ReadContext ctx(source);
  if (!data.is_object()) ctx.Fail("an object {\"name\": ..., \"root\": {...}} or {\"name\": ..., \"objects\": [...]}");
  for (const auto& [key, value] : data.items()) {
    if (key != "name" && key != "root" && key != "objects") {
      ReadContext::Scope at(ctx, key);
      ctx.Fail("one of the keys name, root, objects (\"" + key + "\" is not one)");
    }
  }
  std::string name = std::move(fallbackName);
  if (auto it = data.find("name"); it != data.end()) {
    ReadContext::Scope at(ctx, "name");
    if (!it->is_string()) ctx.Fail("a string", &*it);
    name = it->get<std::string>();
  }
  const bool hasRoot = data.contains("root");
  const bool hasObjects = data.contains("objects");
  if (hasRoot == hasObjects) ctx.Fail("either \"root\" (a template) or \"objects\" (a scene)");
  Json roots = Json::array();
  if (hasRoot) {
    roots.push_back(std::move(data["root"]));
  } else {
    ReadContext::Scope at(ctx, "objects");
    if (!data["objects"].is_array()) ctx.Fail("an array of nodes", &data["objects"]);
    roots = std::move(data["objects"]);
  }
  std::shared_ptr<const Template> t(new Template(std::move(name), std::move(source), std::move(roots), hasObjects));
  // Build it once off-scene: every error surfaces now, and the objects go away unseen.
  TreeBuilder::BuildTemplate(*t, resources);
  return t;
}

Json Template::ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string(), "$", "a readable file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    // nlohmann reports the byte offset; turn it into a line and column.
    const std::string s = text.str();
    const size_t at = std::min(static_cast<size_t>(e.byte), s.size());
    int line = 1, column = 1;
    for (size_t i = 0; i + 1 < at; ++i) {
      if (s[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw LoadError(file.string(), "line " + std::to_string(line) + ", column " + std::to_string(column), "valid JSON");
  }
}

std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& file, Resources* resources) {
  return FromJson(ReadJsonFile(file), file.string(), resources, file.stem().string());
}

std::string Template::GetRootPath(size_t index) const {
  return isScene_ ? ".objects[" + std::to_string(index) + "]" : ".root";
}

}  // namespace sw
