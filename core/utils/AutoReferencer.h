#pragma once

#include "platform/reflect/TypeBuilderCore.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Utils {

// An empty component: nothing beyond its constructor.
template <class T>
class AutoReferencer : public sw::Behaviour {
  SW_TYPE_INLINE(AutoReferencer, sw::Behaviour, "Tovrek.Core.Runtime.Utils.AutoReferencer")

  AutoReferencer() = default;
};

}  // namespace Tovrek::Core::Runtime::Utils
