#include "scene/SerializedBehaviour.h"

#include "reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(SerializedBehaviour, "SerializedBehaviour")

}  // namespace sw
