/*
 * Keeps GL textures in step with CPU-side Texture objects. Get returns the stored handle while the
 * revisions match and otherwise uploads, creating a GL texture and an entry when this cache has
 * none for the object. Entries do not keep their textures alive: Sweep finds those whose reference
 * has gone empty and frees the GL side. Get, Sweep and the destructor call GL, so the owning
 * context must be current.
 */
#include "platform/gl/GlTextureCache.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/render/Texture.h"

namespace sw {

// Textures that outlive the cache get their handle and revision zeroed, so a later Get elsewhere
// uploads afresh instead of using a deleted name.
GlTextureCache::~GlTextureCache() {
  for (const Entry& e : entries_) {
    if (Texture* t = e.texture.Get()) t->gpuHandle = t->gpuRevision = 0;
    glDeleteTextures(1, &e.handle);
  }
}

// Both the name and the object must match, since two contexts can each hand out the same number
// for different textures.
bool GlTextureCache::Owns(const Texture& texture) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.handle == texture.gpuHandle && e.texture == &texture; });
}

uint32_t GlTextureCache::Get(Texture& texture) {
  if (texture.gpuHandle != 0 && texture.gpuRevision == texture.GetRevision()) return texture.gpuHandle;
  // A handle from another context is not ours to update.
  const bool fresh = texture.gpuHandle == 0 || !Owns(texture);
  GLuint handle = texture.gpuHandle;
  const bool whiteAlpha = texture.GetFormat() == TextureFormat::WhiteAlpha;
  // An upload leaves unit 0 active with this texture bound, while the early return above changes
  // no GL state. Callers that bind several units must allow for both.
  glActiveTexture(GL_TEXTURE0);
  if (fresh) {
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only storage is made here; UploadWhiteAlpha fills it below.
    if (whiteAlpha) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, texture.GetWidth(), texture.GetHeight(), 0, GL_LUMINANCE_ALPHA,
                   GL_UNSIGNED_BYTE, nullptr);
    } else {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.GetPixels().data());
    }
    entries_.push_back({Ref<Texture>(texture), handle});
  } else {
    // The storage is reused, so the pixels must still fit the size it was created with.
    glBindTexture(GL_TEXTURE_2D, handle);
    if (!whiteAlpha) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.GetWidth(), texture.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                      texture.GetPixels().data());
    }
  }
  if (whiteAlpha) UploadWhiteAlpha(texture);
  texture.gpuHandle = handle;
  texture.gpuRevision = texture.GetRevision();
  return handle;
}

// Expects the target texture bound on the active unit, as Get leaves it. A height of 150 goes up
// as bands at rows 0, 64 and 128, of 64, 64 and 22 rows.
void GlTextureCache::UploadWhiteAlpha(const Texture& texture) {
  constexpr int kBandRows = 64;
  const int width = texture.GetWidth();
  const std::vector<uint8_t>& alpha = texture.GetPixels();
  band_.resize(static_cast<size_t>(width) * kBandRows * 2u);
  // Rows are width · 2 bytes: at width 5 that is 10, and an alignment of 4 would make GL step 12
  // bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int top = 0; top < texture.GetHeight(); top += kBandRows) {
    const int rows = std::min(kBandRows, texture.GetHeight() - top);
    const size_t first = static_cast<size_t>(top) * static_cast<size_t>(width);
    for (size_t i = 0; i < static_cast<size_t>(rows) * static_cast<size_t>(width); ++i) {
      band_[i * 2u] = 255;
      band_[i * 2u + 1u] = alpha[first + i];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, band_.data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The predicate runs once per entry, so deleting the GL name inside it frees each dead one exactly
// once.
void GlTextureCache::Sweep() {
  std::erase_if(entries_, [](const Entry& e) {
    if (e.texture) return false;
    glDeleteTextures(1, &e.handle);
    return true;
  });
}

}  // namespace sw
