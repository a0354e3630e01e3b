#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace sw {

// Triangles a MeshGraphic builds, in its element's own units relative to the element's pivot.
class UiMesh {
 public:
  struct Vertex {
    glm::vec3 position{0.0f};  // x, y in the element's units; z is not drawn
    Color color;
    glm::vec2 uv{0.0f};
  };

  void Clear();
  void AddVert(glm::vec3 position, Color color, glm::vec2 uv);
  // Throws std::out_of_range, adding nothing, when an index names no vertex.
  void AddTriangle(int a, int b, int c);

  const std::vector<Vertex>& GetVertices() const { return vertices_; }
  // Three per triangle, in the order added.
  const std::vector<int>& GetIndices() const { return indices_; }
  int GetVertexCount() const { return static_cast<int>(vertices_.size()); }
  int GetTriangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace sw
