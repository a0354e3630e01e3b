#pragma once

#include <cstdint>

namespace sw {

// The directional light's depth over what the camera sees nearby, sampled with depth comparison.
class GlShadowMap {
 public:
  explicit GlShadowMap(int size);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  int GetSize() const { return size_; }

  // Binds the depth target and clears it; the caller draws the casters, then binds its own target again.
  void Begin() const;
  void BindTexture(int unit) const;

 private:
  int size_;
  uint32_t texture_ = 0;
  uint32_t framebuffer_ = 0;
};

}  // namespace sw
