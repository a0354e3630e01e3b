#pragma once

#include <type_traits>

#include "platform/reflect/TypeInfo.h"

namespace sw {

// c as a T, or null. A class with its own reflected type is found up c's type chain, by pointer compares: a failed
// dynamic_cast compares type names as strings. Any other (an interface, a subclass without its own type) by
// dynamic_cast. The reflected chain stands for the class chain: each type names its direct base.
template <class T, class C>
T* ComponentCast(C* c) {
  using Class = std::remove_cv_t<T>;
  if constexpr (requires { typename Class::ReflectedClass; }) {
    if constexpr (std::is_same_v<typename Class::ReflectedClass, Class>) {
      return c != nullptr && c->GetType().IsA(Class::StaticType()) ? static_cast<T*>(c) : nullptr;
    }
  }
  return dynamic_cast<T*>(c);
}

}  // namespace sw
