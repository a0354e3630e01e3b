#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace sw {

// c as a T, or null. A class with its own reflected type is found up c's type chain, by pointer compares: a failed
// dynamic_cast compares type names as strings. Any other (an interface, a subclass without its own type) by
// dynamic_cast, asked only once per class whether it fails. The reflected chain stands for the class chain: each
// type names its direct base.
template <class T, class C>
T* ComponentCast(C* c) {
  using Class = std::remove_cv_t<T>;
  if constexpr (requires { typename Class::ReflectedClass; }) {
    if constexpr (std::is_same_v<typename Class::ReflectedClass, Class>) {
      return c != nullptr && c->GetType().IsA(Class::StaticType()) ? static_cast<T*>(c) : nullptr;
    }
  }
  if (c == nullptr) return nullptr;
  thread_local std::vector<std::pair<const std::type_info*, bool>> converts;  // by c's own class
  const std::type_info* type = &typeid(*c);
  for (const auto& [known, yes] : converts) {
    if (known == type) return yes ? dynamic_cast<T*>(c) : nullptr;
  }
  T* cast = dynamic_cast<T*>(c);
  converts.emplace_back(type, cast != nullptr);
  return cast;
}

}  // namespace sw
