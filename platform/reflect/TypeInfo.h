#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/Attribute.h"
#include "platform/reflect/FieldInfo.h"

namespace sw {

class Component;
class ReadContext;

// What reflection knows of one class: its name, base, fields, class-level attributes and the
// operations that data may bind to by name. Components are the one kind it makes and calls, by name only: the
// factory, the self cast and the operations are filled in where the component class is defined (TypeBuilder).
class TypeInfo {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using SelfCast = std::function<void*(Component&)>;
  using Operation = std::function<void(Component&)>;
  using Check = std::function<void(const void* self, ReadContext& ctx)>;  // throws LoadError

  TypeInfo(std::string name, const TypeInfo* base, std::type_index cppType);
  TypeInfo(const TypeInfo&) = delete;  // the chain holds this one's address
  TypeInfo& operator=(const TypeInfo&) = delete;

  const std::string& GetName() const { return name_; }
  const TypeInfo* GetBase() const { return base_; }
  std::type_index GetCppType() const { return cppType_; }
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
      if (t == &other) return true;
    }
    return false;
  }

  bool IsComponent() const { return static_cast<bool>(selfCast_); }
  bool CanCreate() const { return static_cast<bool>(factory_); }
  // Makes a new component of this class; empty when CanCreate is false.
  const Factory& GetFactory() const { return factory_; }
  // `component` seen as an instance of this class, for this class's own fields.
  void* Self(Component& component) const { return selfCast_(component); }

  const std::vector<FieldInfo>& GetOwnFields() const { return fields_; }
  // Searches this class, then its bases.
  const FieldInfo* FindField(const std::string& name) const;
  // Base-first order: every field a component of this class has.
  const std::vector<const TypeInfo*>& GetChain() const { return chain_; }

  // An attribute of class A declared on this class, or on a base when `inherit` is set.
  template <class A>
  const A* GetAttribute(bool inherit = true) const {
    for (const TypeInfo* t = this; t != nullptr; t = inherit ? t->base_ : nullptr) {
      for (const auto& a : t->attributes_) {
        if (const A* found = dynamic_cast<const A*>(a.get())) return found;
      }
    }
    return nullptr;
  }

  const Operation* FindOperation(const std::string& name) const;
  const std::vector<Check>& GetChecks() const { return checks_; }

  // Filled once by TypeBuilder.
  void SetFactory(Factory f) { factory_ = std::move(f); }
  void SetSelfCast(SelfCast c) { selfCast_ = std::move(c); }
  FieldInfo& AddField(FieldInfo field);
  void AddAttribute(std::shared_ptr<const Attribute> attribute);
  void AddOperation(std::string name, Operation op);
  void AddCheck(Check check) { checks_.push_back(std::move(check)); }

 private:
  std::string name_;
  const TypeInfo* base_;
  std::vector<const TypeInfo*> chain_;  // known at construction: a tree build asks for it of every component
  std::type_index cppType_;
  Factory factory_;
  SelfCast selfCast_;
  std::vector<FieldInfo> fields_;
  std::vector<std::shared_ptr<const Attribute>> attributes_;
  std::vector<std::pair<std::string, Operation>> operations_;
  std::vector<Check> checks_;
};

}  // namespace sw
