#pragma once

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace sw {

// Types that data files may name, by their full name ("Stage", "StageA.WoodAction").
class TypeRegistry {
 public:
  // Registering the same type again does nothing; another type under a taken name throws.
  static void Add(const TypeInfo& type);
  template <class T>
  static void Add() {
    Add(T::StaticType());
  }
  static const TypeInfo* Find(const std::string& name);
  static std::vector<const TypeInfo*> All();

  // "GameController.Replay": the type and its operation; nulls when either is unknown.
  struct FoundOperation {
    const TypeInfo* type = nullptr;
    const TypeInfo::Operation* operation = nullptr;
  };
  static FoundOperation FindOperation(const std::string& qualifiedName);
};

}  // namespace sw
