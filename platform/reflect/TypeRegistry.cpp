/*
 * Maps full type names to descriptions and resolves names that data gives for types and
 * operations. The map stores addresses, so a registered description must outlive its use here.
 */
#include "platform/reflect/TypeRegistry.h"

#include <map>
#include <stdexcept>

namespace sw {

namespace {
// Built on first use, so a registration made during static initialisation finds a constructed map.
std::map<std::string, const TypeInfo*>& Types() {
  static std::map<std::string, const TypeInfo*> types;
  return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
  auto [it, added] = Types().emplace(type.GetName(), &type);
  if (!added && it->second != &type) throw std::logic_error("two types registered as " + type.GetName());
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : Types()) all.push_back(type);
  return all;
}

TypeRegistry::FoundOperation TypeRegistry::FindOperation(const std::string& qualifiedName) {
  // Type names may hold dots themselves ("StageA.WoodAction"): the operation is after the last.
  const size_t dot = qualifiedName.rfind('.');
  if (dot == std::string::npos) return {};
  const TypeInfo* type = Find(qualifiedName.substr(0, dot));
  if (type == nullptr) return {};
  // "StageA.WoodAction.Run" looks for "Run" in "StageA.WoodAction" and its bases. With a known
  // type but an unknown operation, the type is set and the operation null.
  return {type, type->FindOperation(qualifiedName.substr(dot + 1))};
}

}  // namespace sw
