#include "platform/gl/PrimitiveGeometry.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace sw {

namespace {

using Vertex = MeshData::Vertex;

constexpr int kSegments = 24;       // around a cylinder
constexpr int kRoundSegments = 16;  // around a sphere or capsule: they are mostly small limbs and heads
constexpr int kRings = 12;          // pole to pole

uint16_t Add(MeshData& mesh, const Vertex& v) {
  mesh.vertices.push_back(v);
  return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Winds the triangle outward by its vertices' normals; a sliver at a pole is dropped.
void Triangle(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c) {
  const Vertex& va = mesh.vertices[a];
  const Vertex& vb = mesh.vertices[b];
  const Vertex& vc = mesh.vertices[c];
  const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, face) < 1e-14f) return;
  const glm::vec3 normal = va.normal + vb.normal + vc.normal;
  if (glm::dot(face, normal) >= 0.0f) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  } else {
    mesh.indices.insert(mesh.indices.end(), {a, c, b});
  }
}

void Quad(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  Triangle(mesh, a, b, c);
  Triangle(mesh, a, c, d);
}

// One flat face: `up` is the texture's up; its right is what a viewer facing the face sees as right.
void Face(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 half, bool roundedOutline) {
  const glm::vec3 right = glm::cross(normal, up);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  uint16_t ids[4];
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.position = centre + right * (corners[i].x * half.x) + up * (corners[i].y * half.y);
    v.normal = normal;
    v.uv = {(corners[i].x + 1.0f) * 0.5f, (1.0f - corners[i].y) * 0.5f};  // texture rows run top down
    v.smoothNormal = roundedOutline ? glm::normalize(v.position) : normal;
    ids[i] = Add(mesh, v);
  }
  Quad(mesh, ids[0], ids[1], ids[2], ids[3]);
}

MeshData Cube() {
  MeshData mesh;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const glm::vec2 half(0.5f);
  Face(mesh, x * 0.5f, x, y, half, true);
  Face(mesh, -x * 0.5f, -x, y, half, true);
  Face(mesh, z * 0.5f, z, y, half, true);
  Face(mesh, -z * 0.5f, -z, y, half, true);
  Face(mesh, y * 0.5f, y, z, half, true);
  Face(mesh, -y * 0.5f, -y, z, half, true);
  return mesh;
}

// Rings of a sphere of radius 0.5 whose upper half is lifted by `lift` and lower half lowered by it: a sphere at 0,
// a capsule otherwise.
MeshData Rounded(float lift) {
  MeshData mesh;
  const float radius = 0.5f;
  const float height = 2.0f * radius + 2.0f * lift;
  // Two rings at the equator when lifted, one per half, so the straight stretch between them is a cylinder.
  const int rings = lift > 0.0f ? kRings + 1 : kRings;
  std::vector<uint16_t> previous, current;
  for (int r = 0; r <= rings; ++r) {
    const bool upper = lift > 0.0f ? r <= kRings / 2 : r < kRings / 2;
    const int k = lift > 0.0f && !upper ? r - 1 : r;
    const float theta = glm::pi<float>() * static_cast<float>(k) / kRings;
    const float centreY = upper ? lift : -lift;
    current.clear();
    for (int s = 0; s <= kRoundSegments; ++s) {
      const float phi = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
      Vertex v;
      v.normal = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      v.position = v.normal * radius + glm::vec3(0, centreY, 0);
      v.uv = {static_cast<float>(s) / kRoundSegments, (height * 0.5f - v.position.y) / height};
      v.smoothNormal = v.normal;
      current.push_back(Add(mesh, v));
    }
    if (!previous.empty()) {
      for (int s = 0; s < kRoundSegments; ++s) Quad(mesh, previous[s], previous[s + 1], current[s + 1], current[s]);
    }
    std::swap(previous, current);
  }
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  const float radius = 0.5f, halfHeight = 1.0f;
  std::vector<uint16_t> top, bottom;
  for (int s = 0; s <= kSegments; ++s) {
    const float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
    const glm::vec3 out(std::cos(phi), 0.0f, std::sin(phi));
    for (int end = 0; end < 2; ++end) {
      const float sign = end == 0 ? 1.0f : -1.0f;
      Vertex v;
      v.position = out * radius + glm::vec3(0, sign * halfHeight, 0);
      v.normal = out;
      v.uv = {static_cast<float>(s) / kSegments, end == 0 ? 0.0f : 1.0f};
      v.smoothNormal = glm::normalize(out + glm::vec3(0, sign, 0));
      (end == 0 ? top : bottom).push_back(Add(mesh, v));
    }
  }
  for (int s = 0; s < kSegments; ++s) Quad(mesh, top[s], top[s + 1], bottom[s + 1], bottom[s]);
  for (int end = 0; end < 2; ++end) {
    const float sign = end == 0 ? 1.0f : -1.0f;
    Vertex centre;
    centre.position = {0, sign * halfHeight, 0};
    centre.normal = centre.smoothNormal = {0, sign, 0};
    centre.uv = {0.5f, 0.5f};
    const uint16_t c = Add(mesh, centre);
    uint16_t last = 0;
    for (int s = 0; s <= kSegments; ++s) {
      Vertex v = mesh.vertices[(end == 0 ? top : bottom)[s]];
      v.normal = {0, sign, 0};
      v.uv = {0.5f + v.position.x, 0.5f - v.position.z};
      const uint16_t id = Add(mesh, v);
      if (s > 0) Triangle(mesh, c, last, id);
      last = id;
    }
  }
  return mesh;
}

MeshData Flat(glm::vec3 normal, glm::vec3 up) {
  MeshData mesh;
  Face(mesh, glm::vec3(0.0f), normal, up, glm::vec2(0.5f), false);
  // Flat shapes push their outline outward in their own plane.
  for (Vertex& v : mesh.vertices) v.smoothNormal = glm::normalize(v.position);
  return mesh;
}

}  // namespace

MeshData PrimitiveGeometry::Build(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Cube:
      return Cube();
    case PrimitiveMesh::Sphere:
      return Rounded(0.0f);
    case PrimitiveMesh::Capsule:
      return Rounded(0.5f);
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Plane:
      return Flat({0, 1, 0}, {0, 0, 1});
    case PrimitiveMesh::Quad:
      return Flat({0, 0, -1}, {0, 1, 0});
  }
  return Cube();
}

}  // namespace sw
