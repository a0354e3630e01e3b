#pragma once

#include "reflect/TypeBuilder.h"
#include "scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Utils {

// An empty component: nothing beyond its constructor.
template <class T>
class AutoReferencer : public sw::Behaviour {
 public:
  using Base = sw::Behaviour;
  static const sw::TypeInfo& StaticType() {
    static const sw::TypeInfo& t =
        sw::detail::MakeType<AutoReferencer>("Tovrek.Core.Runtime.Utils.AutoReferencer", [](auto&) {});
    return t;
  }
  const sw::TypeInfo& GetType() const override { return StaticType(); }

  AutoReferencer() = default;
};

}  // namespace Tovrek::Core::Runtime::Utils
