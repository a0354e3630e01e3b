#pragma once

#include "platform/gl/MeshData.h"
#include "platform/render/PrimitiveMesh.h"

namespace sw {

// The procedural meshes' triangles: Cube 1 m on a side; Sphere 1 m across; Capsule and Cylinder 1 m across and 2 m
// tall along y; Plane 1 m square facing +y; Quad 1 m square facing -z. All centred on the origin.
class PrimitiveGeometry {
 public:
  static MeshData Build(PrimitiveMesh mesh);
};

}  // namespace sw
