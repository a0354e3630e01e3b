#include "scene/Template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "reflect/LoadError.h"
#include "reflect/ReadContext.h"
#include "reflect/TypeInfo.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/TreeBuilder.h"

namespace sw {

std::shared_ptr<const Template> Template::FromJson(Json data, std::string source, Resources* resources,
                                                   std::string fallbackName, bool isPart) {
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
  std::shared_ptr<Template> t(new Template(std::move(name), std::move(source), std::move(roots), hasObjects, isPart));
  // Build it once off-scene: every error surfaces now, and the objects go away unseen.
  const TreeBuilder::Built built = TreeBuilder::BuildTemplate(*t, resources);
  if (t->HasSingleRoot()) {
    for (const Component* c : built.roots.front()->GetAllComponents()) t->rootTypes_.push_back(&c->GetType());
  }
  return t;
}

bool Template::RootHas(const TypeInfo& type) const {
  return std::any_of(rootTypes_.begin(), rootTypes_.end(), [&](const TypeInfo* t) { return t->IsA(type); });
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

std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& file, Resources* resources,
                                                   bool isPart) {
  return FromJson(ReadJsonFile(file), file.string(), resources, file.stem().string(), isPart);
}

std::string Template::GetRootPath(size_t index) const {
  return isScene_ ? ".objects[" + std::to_string(index) + "]" : ".root";
}

}  // namespace sw
