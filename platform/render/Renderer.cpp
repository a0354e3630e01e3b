/*
 * Registers the common base of the drawable components, which adds no fields.
 */
#include "platform/render/Renderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Renderer, "Renderer")

}  // namespace sw
