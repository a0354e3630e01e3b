#pragma once

#include "platform/reflect/SerializationCallbacks.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// A behaviour told around its own reading and writing, for data its fields cannot hold as
// they are (a map kept as a list of pairs, a cache rebuilt after loading).
class SerializedBehaviour : public Behaviour, public SerializationCallbacks {
  SW_TYPE(SerializedBehaviour, Behaviour)
};

}  // namespace sw
