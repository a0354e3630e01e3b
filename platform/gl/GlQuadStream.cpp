/*
 * Streams quads through one vertex buffer and an index buffer filled once for the largest batch.
 * The constructor turns the attribute list into a packed vertex layout; after that each Upload
 * replaces the contents and Draw picks a range of the latest upload.
 */
#include "platform/gl/GlQuadStream.h"

#include <stdexcept>
#include <vector>

#include <GLES3/gl3.h>

namespace sw {

GlQuadStream::GlQuadStream(std::initializer_list<Attribute> layout) {
  for (const Attribute& a : layout) floatsPerVertex_ += a.components;
  std::vector<uint16_t> indices;
  indices.reserve(static_cast<size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // The last quad starts at 16383 · 4 = 65532 and ends at 65535, the largest 16-bit index.
    const auto base = static_cast<uint16_t>(q * 4);
    // Quad 1 gives 4, 5, 6 and 4, 6, 7: corners must go round the quad, and the two triangles
    // share the first and third.
    indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                   static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
  }
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Needs the total from the first loop. A layout of 3, 2 and 4 floats has a stride of 36 bytes
  // and offsets 0, 12 and 20.
  const GLsizei stride = floatsPerVertex_ * static_cast<GLsizei>(sizeof(float));
  GLuint location = 0;
  size_t offset = 0;
  for (const Attribute& a : layout) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(a.components) * sizeof(float);
    ++location;
  }
  glBindVertexArray(0);
}

GlQuadStream::~GlQuadStream() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlQuadStream::Upload(const float* vertices, int quadCount) {
  if (quadCount < 0 || quadCount > kMaxQuads) throw std::out_of_range("a quad stream holds up to 16384 quads");
  const size_t bytes = static_cast<size_t>(quadCount) * 4u * static_cast<size_t>(floatsPerVertex_) * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Grows by half more than asked, so slowly rising counts do not change the size on each upload.
  if (bytes > capacityBytes_) capacityBytes_ = bytes * 3 / 2;
  // A fresh store each time: the driver may keep the previous one while the GPU still reads it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_DYNAMIC_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

void GlQuadStream::Draw(int firstQuad, int quadCount) const {
  if (quadCount <= 0) return;
  glBindVertexArray(vertexArray_);
  // Indices count from the start of the buffer, so a range needs only an offset into them, 12
  // bytes per quad: quad 10 starts at byte 120.
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(static_cast<size_t>(firstQuad) * 6u * sizeof(uint16_t)));
}

}  // namespace sw
