#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sw {

// A triangle mesh on the CPU, ready to upload. Triangles wind so that cross(b - a, c - a) points out of the surface.
struct MeshData {
  struct Vertex {
    glm::vec3 position{0.0f};  // m
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    // The normals of every face meeting at this position, averaged: the outline pushes along it, so hard edges
    // stay closed.
    glm::vec3 smoothNormal{0.0f, 1.0f, 0.0f};
  };

  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
};

}  // namespace sw
