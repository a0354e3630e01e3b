#pragma once

#include <cstdint>

#include "platform/gl/MeshData.h"

namespace sw {

// A mesh uploaded once to the current context: attribute 0 position, 1 normal, 2 uv, 3 the outline's smooth normal.
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Bind() const;
  void Draw() const;  // after Bind

 private:
  uint32_t vertexArray_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t indexBuffer_ = 0;
  int32_t indexCount_ = 0;
};

}  // namespace sw
