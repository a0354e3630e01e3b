#include "render/Renderer.h"

#include "reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Renderer, "Renderer")

}  // namespace sw
