#pragma once

#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"

namespace sw {

// The procedural meshes, each about 1 m across and centred on its object's origin. Plane and Quad are flat: Plane
// faces +y, Quad faces -z (toward a camera looking along +z).
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumInfo<PrimitiveMesh> {
  static constexpr std::pair<PrimitiveMesh, std::string_view> kValues[] = {
      {PrimitiveMesh::Cube, "Cube"},         {PrimitiveMesh::Sphere, "Sphere"}, {PrimitiveMesh::Capsule, "Capsule"},
      {PrimitiveMesh::Cylinder, "Cylinder"}, {PrimitiveMesh::Plane, "Plane"},   {PrimitiveMesh::Quad, "Quad"}};
};

}  // namespace sw
