/*
 * Defines the reflection type of SerializedBehaviour, which adds no members of its own.
 */
#include "platform/scene/SerializedBehaviour.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(SerializedBehaviour, "SerializedBehaviour")

}  // namespace sw
