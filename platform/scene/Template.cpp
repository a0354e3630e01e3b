/*
 * Turns stored JSON into read-only Template objects and refuses bad data on the way. LoadFile
 * reads a file and hands it to FromJson, which checks the top-level keys, gathers the nodes into
 * one array and has TreeBuilder build them once as a trial. The trial tree also yields the
 * component types of a single root, from which RootHas answers later without building again.
 */
#include "platform/scene/Template.h"

#include <algorithm>

#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TreeBuilder.h"

namespace sw {

Template::Template(std::string name, std::string source, Json roots, bool isScene, bool isPart)
    : name_(std::move(name)),
      source_(std::move(source)),
      roots_(std::make_unique<const Json>(std::move(roots))),
      isScene_(isScene),
      isPart_(isPart) {}

// Defined here, where Json is a complete type: the unique_ptr to it cannot be destroyed where Json
// is only declared.
Template::~Template() = default;

bool Template::HasSingleRoot() const { return roots_->size() == 1; }

std::shared_ptr<const Template> Template::FromJson(Json data, std::string source, TemplateLoader* templates,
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
  // Equal flags mean both keys or neither; exactly one must be there.
  if (hasRoot == hasObjects) ctx.Fail("either \"root\" (a template) or \"objects\" (a scene)");
  // A lone root is wrapped in an array, so users of GetRoots handle templates and scenes alike. An
  // empty "objects" array passes and gives no roots.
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
  const TreeBuilder::Built built = TreeBuilder::BuildTemplate(*t, templates);
  // The trial tree dies on return, so the types are kept, not the components. With several roots
  // the list stays empty and RootHas answers false.
  if (t->HasSingleRoot()) {
    for (const Component* c : built.roots.front()->GetAllComponents()) t->rootTypes_.push_back(&c->GetType());
  }
  return t;
}

bool Template::RootHas(const TypeInfo& type) const {
  return std::any_of(rootTypes_.begin(), rootTypes_.end(), [&](const TypeInfo* t) { return t->IsA(type); });
}

std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& file, TemplateLoader* templates,
                                                   bool isPart) {
  return FromJson(JsonReader::ReadFile(file), file.string(), templates, file.stem().string(), isPart);
}

// Root 2 of a scene is ".objects[2]"; a template gives ".root" whatever the index.
std::string Template::GetRootPath(size_t index) const {
  return isScene_ ? ".objects[" + std::to_string(index) + "]" : ".root";
}

}  // namespace sw
