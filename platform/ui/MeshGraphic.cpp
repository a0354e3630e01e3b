/*
 * Registers the graphic's fields and rebuilds its mesh lazily: changes only set a dirty flag,
 * which GetMesh acts on.
 */
#include "platform/ui/MeshGraphic.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiColor.h"

namespace sw {

SW_DEFINE_TYPE(MeshGraphic, "MeshGraphic")

void MeshGraphic::Describe(TypeBuilder<MeshGraphic>& t) {
  t.Field("color", &MeshGraphic::color_);
  t.Field("raycastTarget", &MeshGraphic::raycastTarget_);
  t.Check(+[](const MeshGraphic& self, ReadContext& ctx) { UiColor::Check(self.color_, "color", ctx); });
}

void MeshGraphic::SetColor(Color color) {
  color_ = color;
  dirty_ = true;
}

const UiMesh& MeshGraphic::GetMesh() {
  if (dirty_) {
    // Drops the old triangles, including those of a build that threw halfway.
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace sw
