/*
 * Holds what is known of one class and answers lookups by name. The base is passed to the
 * constructor, which copies the base's chain, so the base must exist first. Lookups climb from the
 * class to its bases, and the nearest match wins.
 */
#include "platform/reflect/TypeInfo.h"

#include <stdexcept>
#include <typeinfo>

namespace sw {

TypeInfo::TypeInfo(std::string name, const TypeInfo* base, std::type_index cppType)
    : name_(std::move(name)), base_(base), cppType_(cppType) {
  if (base_ != nullptr) chain_ = base_->chain_;
  // For A, then B on A, then C on B, the chain of C reads A, B, C.
  chain_.push_back(this);
}

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
    for (const FieldInfo& f : t->fields_) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

// The duplicate test climbs the bases too, so a derived class cannot reuse a base's field name.
// The returned reference points into a vector that the next call may reallocate: set options on it
// at once.
FieldInfo& TypeInfo::AddField(FieldInfo field) {
  if (FindField(field.name) != nullptr) throw std::logic_error(name_ + " describes field " + field.name + " twice");
  fields_.push_back(std::move(field));
  return fields_.back();
}

void TypeInfo::AddAttribute(std::shared_ptr<const Attribute> attribute) {
  const Attribute& added = *attribute;
  for (const auto& a : attributes_) {
    const Attribute& existing = *a;
    // typeid of a reference gives the dynamic class. A base's attributes are not compared, so a
    // derived class may override one.
    if (typeid(existing) == typeid(added)) {
      throw std::logic_error(name_ + " declares the same attribute twice");
    }
  }
  attributes_.push_back(std::move(attribute));
}

void TypeInfo::AddOperation(std::string name, Operation op) {
  operations_.emplace_back(std::move(name), std::move(op));
}

const TypeInfo::Operation* TypeInfo::FindOperation(const std::string& name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
    for (const auto& [opName, op] : t->operations_) {
      if (opName == name) return &op;
    }
  }
  return nullptr;
}

}  // namespace sw
