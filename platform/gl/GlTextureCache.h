#pragma once

#include <cstdint>
#include <vector>

#include "platform/object/Ref.h"

namespace sw {

class Texture;

// The GPU copies of Textures: uploaded on first use and again when their revision moves on, deleted once the
// texture is gone. Textures carry their handle, so a lookup in steady state touches nothing but the texture.
class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture name, up to date with the pixels.
  uint32_t Get(Texture& texture);
  // Deletes the copies of textures that no longer exist.
  void Sweep();
  size_t GetCount() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Texture> texture;
    uint32_t handle = 0;
  };
  bool Owns(const Texture& texture) const;
  // A WhiteAlpha texture goes up as luminance and alpha, in bands, so that no copy of the whole is made for it.
  void UploadWhiteAlpha(const Texture& texture);

  std::vector<Entry> entries_;
  std::vector<uint8_t> band_;  // kept: a font page's next upload allocates nothing
};

}  // namespace sw
