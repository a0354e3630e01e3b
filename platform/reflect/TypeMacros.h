#pragma once

namespace sw {
class TypeInfo;
template <class T>
class TypeBuilder;
}  // namespace sw

// In a component class: names its base for reflection (its direct C++ base: the reflected chain stands for the class
// chain when components are looked up by type) and declares its type accessors.
// Leaves the class in the public section. Pair with SW_DEFINE_TYPE in the source file.
#define SW_TYPE(Class, BaseClass)            \
 public:                                     \
  using Base = BaseClass;                    \
  using ReflectedClass = Class;              \
  static const ::sw::TypeInfo& StaticType(); \
  const ::sw::TypeInfo& GetType() const override { return StaticType(); }

// In a plain described struct (a field type read as a JSON object). Pair with SW_DEFINE_STRUCT.
#define SW_STRUCT(Class) \
 public:                 \
  using Base = void;     \
  static const ::sw::TypeInfo& StaticType();
