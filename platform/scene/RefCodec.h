#pragma once

#include <string>
#include <type_traits>

#include "platform/object/Ref.h"
#include "platform/reflect/Codec.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// A Ref<T> field in data: "#id" of an object of the same file, "@n" of a live object (a clone of one), or null. A
// Describe function with such a field includes this.
namespace sw {

namespace detail {

// The game object a reference target stands for: itself, or the one a component is on.
inline const GameObject* ObjectOf(const Object& target) {
  if (const auto* object = dynamic_cast<const GameObject*>(&target)) return object;
  if (const auto* component = dynamic_cast<const Component*>(&target)) return &component->GetGameObject();
  return nullptr;
}

// What a token means for a Ref<T>: the object itself, or its first T.
template <class T>
T* RefTarget(Object& object) {
  if (T* direct = dynamic_cast<T*>(&object)) return direct;
  GameObject* go = dynamic_cast<GameObject*>(&object);
  if (go == nullptr) {
    if (auto* component = dynamic_cast<Component*>(&object)) go = &component->GetGameObject();
  }
  if (go == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else {
    return go->template GetComponent<T>();
  }
}

}  // namespace detail

template <class T>
struct Codec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(Expected(), &j);
    Object& object = ctx.ResolveRef(j.get<std::string>());
    T* target = detail::RefTarget<T>(object);
    if (target == nullptr) {
      ctx.Fail("a reference to an object with a " + T::StaticType().GetName() + " (\"" + j.get<std::string>() +
               "\" has none)");
    }
    out = target;
  }
  // "#id" for a target inside the tree being written, "@n" for one outside it (kept as it is when the tree is
  // cloned), null for none.
  static Json Write(const Ref<T>& v, WriteContext& ctx) {
    const T* target = v.Get();
    if (target == nullptr) return nullptr;
    if (const GameObject* object = detail::ObjectOf(*target)) {
      if (const std::string* id = ctx.FindLocal(*object)) return "#" + *id;
    }
    return "@" + std::to_string(target->GetInstanceID());
  }
  static std::string Expected() { return "a reference \"#id\" to a " + T::StaticType().GetName() + ", or null"; }
};

}  // namespace sw
