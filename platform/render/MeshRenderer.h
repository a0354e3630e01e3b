/*
 * Holds what one object draws: a choice of built-in mesh, a material kept by value and a shadow
 * flag. The GL backend copies all three into its draw list every frame, so a setter shows from the
 * next collection on.
 */
#pragma once

#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"

namespace sw {

// Draws a procedural mesh with its object's transform, scale included.
class MeshRenderer : public Renderer {
  SW_TYPE(MeshRenderer, Renderer)

  static void Describe(TypeBuilder<MeshRenderer>& t);

  PrimitiveMesh GetMesh() const { return mesh_; }
  void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
  const Material& GetMaterial() const { return material_; }
  void SetMaterial(const Material& material) { material_ = material; }
  bool GetCastShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
  Material material_;
  bool castShadows_ = true;
};

}  // namespace sw
