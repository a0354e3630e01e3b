#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/JsonFwd.h"
#include "platform/reflect/ReadContext.h"

namespace sw {

class Component;
class GameObject;
class Template;
class TemplateLoader;
class TypeInfo;

// Builds object trees from template nodes outside any scene, in two passes: first every
// object and component (so "#id" can name any of them), then every field. Any error throws
// LoadError and the half-built tree is thrown away before a hook has run.
// Required references are checked on the whole tree, nested templates included, once every
// field is read; a part (Template::IsPart) and a template nested in another leave them to the
// file that uses them.
// Objects nest at most kMaxDepth deep, nested templates counted in, so that nothing that walks a tree runs out of
// stack.
class TreeBuilder {
 public:
  static constexpr int kMaxDepth = 64;

  TreeBuilder(std::string source, TemplateLoader* templates, bool allowInstanceRefs = false);

  struct Built {
    std::vector<std::unique_ptr<GameObject>> objects;  // every tree in pre-order, roots first
    std::vector<GameObject*> roots;
  };

  // The trees of a template's roots, sharing one id space.
  static Built BuildTemplate(const Template& t, TemplateLoader* templates, bool allowInstanceRefs = false);

 private:
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::vector<std::string> path;
    std::string scope;  // "<node id>/" for fields set inside a nested template
  };
  struct Node {
    std::vector<std::string> path;
    std::string templateName;  // when the node was built from a template
  };

  static Built Build(const Template& t, TemplateLoader* templates, bool allowInstanceRefs, bool checkRequired);
  void BuildRoots(const Template& t, Built& built);
  // depth: the node's, 1 for a root.
  GameObject& BuildStructure(const Json& node, GameObject* parent, int depth,
                             std::vector<std::unique_ptr<GameObject>>& objects);
  // Name, tag, layer, active, placement and components of a node, or of a "set" entry.
  void ApplyProperties(GameObject& object, const Json& node, bool overridesTemplate, const std::string& scope);
  void AddComponents(GameObject& object, const Json& components, bool fromNestedTemplate, const std::string& scope);
  void AddComponent(GameObject& object, const std::string& typeName, const Json& fields, bool fromNestedTemplate,
                    std::vector<Component*>& claimed, const std::string& scope);
  void ReadFields(const PendingFields& pending);
  void CheckComponent(const PendingFields& pending);
  void CheckRequired(const std::vector<std::unique_ptr<GameObject>>& objects);
  [[noreturn]] void FailRequired(const Component& component, const std::string& field);

  ReadContext ctx_;
  TemplateLoader* templates_;  // null: no node may name a template
  std::map<std::string, GameObject*, std::less<>> ids_;
  std::vector<PendingFields> pending_;
  std::map<const GameObject*, Node> nodes_;  // the objects this file's nodes made
  bool checkRequired_ = true;
  std::string scope_;     // of the fields being read
  bool fromFile_ = true;  // not a live object being cloned
};

}  // namespace sw
