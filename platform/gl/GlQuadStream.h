#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace sw {

// Quads rebuilt every frame (beams, particles, the 2D pass): four float vertices each, drawn as two triangles
// through a fixed index pattern. The buffer grows to the largest frame and stays that size.
class GlQuadStream {
 public:
  static constexpr int kMaxQuads = 16384;  // 16-bit indices

  struct Attribute {
    int components = 0;  // floats
  };

  // Attributes at locations 0, 1, 2... packed in that order.
  explicit GlQuadStream(std::initializer_list<Attribute> layout);
  ~GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;

  int GetFloatsPerVertex() const { return floatsPerVertex_; }
  // Replaces the vertices: quadCount · 4 vertices of GetFloatsPerVertex() floats; at most kMaxQuads quads.
  void Upload(const float* vertices, int quadCount);
  // Of the uploaded quads.
  void Draw(int firstQuad, int quadCount) const;

 private:
  uint32_t vertexArray_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t indexBuffer_ = 0;
  int floatsPerVertex_ = 0;
  size_t capacityBytes_ = 0;
};

}  // namespace sw
