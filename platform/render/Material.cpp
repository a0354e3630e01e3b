/*
 * Registers Material's three fields by name with the type builder, which ties the names in data to
 * the members.
 */
#include "platform/render/Material.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(Material, "Material")

void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("color", &Material::color);
  t.Field("texture", &Material::texture);
  t.Field("unlit", &Material::unlit);
}

}  // namespace sw
