/*
 * Registers the mesh, material and shadow fields by name, so that data reaches the private members
 * without the setters.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(MeshRenderer, "MeshRenderer")

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh_);
  t.Field("material", &MeshRenderer::material_);
  t.Field("castShadows", &MeshRenderer::castShadows_);
}

}  // namespace sw
