#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiMesh.h"

namespace sw {

// A UI graphic that fills its element with triangles of its own: a subclass builds them in
// OnPopulateMesh, and SetAllDirty has them built again before they are next drawn or read. Drawn
// untextured, each triangle in its first vertex's colour. As a raycast target it takes taps like an Image.
class MeshGraphic : public Behaviour {
  SW_TYPE(MeshGraphic, Behaviour)

  static void Describe(TypeBuilder<MeshGraphic>& t);

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The mesh is built again before its next use.
  void SetAllDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  // The mesh, built first when it is dirty. What OnPopulateMesh throws goes to the caller, and the
  // mesh stays dirty.
  const UiMesh& GetMesh();

 protected:
  virtual void OnPopulateMesh(UiMesh& mesh) = 0;

 private:
  Color color_;
  bool raycastTarget_ = true;
  bool dirty_ = true;
  UiMesh mesh_;
};

}  // namespace sw
