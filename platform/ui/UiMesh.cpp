/*
 * Collects vertices and the index triples that join them; vertices must be added before a triangle
 * names them.
 */
#include "platform/ui/UiMesh.h"

#include <stdexcept>
#include <string>

namespace sw {

void UiMesh::Clear() {
  vertices_.clear();
  indices_.clear();
}

void UiMesh::AddVert(glm::vec3 position, Color color, glm::vec2 uv) { vertices_.push_back({position, color, uv}); }

void UiMesh::AddTriangle(int a, int b, int c) {
  // All three are checked before the insert; with 4 vertices, 0 to 3 pass.
  for (const int index : {a, b, c}) {
    if (index < 0 || index >= GetVertexCount()) {
      throw std::out_of_range("a triangle names vertex " + std::to_string(index) + " of a mesh of " +
                              std::to_string(GetVertexCount()));
    }
  }
  indices_.insert(indices_.end(), {a, b, c});
}

}  // namespace sw
