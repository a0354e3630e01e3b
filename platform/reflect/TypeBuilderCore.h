#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/reflect/JsonFwd.h"
#include "platform/reflect/TypeInfo.h"

namespace sw {

class Component;
class ReadContext;
class WriteContext;

// How a field type is read and written; Codec.h has the specialisations.
template <class T, class Enable = void>
struct Codec;

// Options on a field just described.
class FieldOptions {
 public:
  explicit FieldOptions(FieldInfo& field) : field_(field) {}
  // The reference must be set once the data is read.
  FieldOptions& Required() {
    field_.required = true;
    return *this;
  }

 private:
  FieldInfo& field_;
};

// Handed to a class's Describe function: fields, attributes, operations and checks, once. This header is for
// headers (a class template's type accessors); a Describe function that lists fields includes TypeBuilder.h, which
// brings every field's codec.
template <class T>
class TypeBuilder {
 public:
  using Described = T;

  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  FieldOptions Field(std::string name, F T::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.expected = [] { return Codec<F>::Expected(); };
    field.read = [member](void* self, const Json& j, ReadContext& ctx) {
      Codec<F>::Read(j, static_cast<T*>(self)->*member, ctx);
    };
    field.write = [member](const void* self, WriteContext& ctx) {
      return Codec<F>::Write(static_cast<const T*>(self)->*member, ctx);
    };
    if constexpr (std::is_constructible_v<bool, const F&>) {
      field.isSet = [member](const void* self) { return static_cast<bool>(static_cast<const T*>(self)->*member); };
    } else {
      field.isSet = [](const void*) { return true; };
    }
    return FieldOptions(info_.AddField(std::move(field)));
  }

  // A class-level attribute; each attribute class at most once per class.
  template <class A, class... Args>
  void Attribute(Args&&... args) {
    info_.AddAttribute(std::make_shared<const A>(std::forward<Args>(args)...));
  }

  // An operation data may bind to as "<Type>.<name>".
  void Operation(std::string name, void (T::*method)()) {
    info_.AddOperation(std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }

  // Runs after the fields are read; throws through ctx.Fail on inconsistent data.
  void Check(void (*check)(const T& self, ReadContext& ctx)) {
    info_.AddCheck([check](const void* self, ReadContext& ctx) { check(*static_cast<const T*>(self), ctx); });
  }

 private:
  TypeInfo& info_;
};

namespace detail {

template <class T>
const TypeInfo* BaseTypeOf() {
  if constexpr (std::is_void_v<typename T::Base>) {
    return nullptr;
  } else {
    return &T::Base::StaticType();
  }
}

template <class T, class DescribeFn>
const TypeInfo& MakeType(const char* name, DescribeFn describe) {
  static TypeInfo info(name, BaseTypeOf<T>(), std::type_index(typeid(T)));
  // The hooks reflection makes and reaches components through; here, where the component class is complete.
  if constexpr (std::is_base_of_v<Component, T>) {
    info.SetSelfCast([](Component& c) -> void* { return static_cast<T*>(&c); });
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.SetFactory([] { return std::unique_ptr<Component>(new T()); });
    }
  }
  TypeBuilder<T> builder(info);
  describe(builder);
  return info;
}

}  // namespace detail
}  // namespace sw

// Defines Class::StaticType(). Name is the full type name used in data files and logs.
// Class::Describe(TypeBuilder<Class>&), when the class has one, lists its fields.
#define SW_DEFINE_TYPE(Class, Name)                                                             \
  const ::sw::TypeInfo& Class::StaticType() {                                                   \
    static const ::sw::TypeInfo& type = ::sw::detail::MakeType<Class>(Name, [](auto& builder) { \
      using Described = typename std::remove_reference_t<decltype(builder)>::Described;         \
      if constexpr (requires { Described::Describe(builder); }) Described::Describe(builder);   \
    });                                                                                         \
    return type;                                                                                \
  }

#define SW_DEFINE_STRUCT(Class, Name) SW_DEFINE_TYPE(Class, Name)

// SW_TYPE and SW_DEFINE_TYPE in one, for class templates, whose type accessors live in the header.
#define SW_TYPE_INLINE(Class, BaseClass, Name)                                                  \
 public:                                                                                        \
  using Base = BaseClass;                                                                       \
  using ReflectedClass = Class;                                                                 \
  static const ::sw::TypeInfo& StaticType() {                                                   \
    static const ::sw::TypeInfo& type = ::sw::detail::MakeType<Class>(Name, [](auto& builder) { \
      using Described = typename std::remove_reference_t<decltype(builder)>::Described;         \
      if constexpr (requires { Described::Describe(builder); }) Described::Describe(builder);   \
    });                                                                                         \
    return type;                                                                                \
  }                                                                                             \
  const ::sw::TypeInfo& GetType() const override { return StaticType(); }
