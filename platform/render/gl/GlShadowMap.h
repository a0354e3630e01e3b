#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sw {

// The directional light's depth over what the camera sees nearby, sampled with depth comparison.
class GlShadowMap {
 public:
  explicit GlShadowMap(int size);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  int GetSize() const { return size_; }
  // World to the light's clip space for a sphere of `radius` about `centre`, the light travelling along
  // `lightForward`; the centre snaps to whole texels so edges hold still while the camera moves.
  glm::mat4 Fit(glm::vec3 lightForward, glm::vec3 centre, float radius);
  // World metres per texel of the last Fit.
  float GetTexelWorldSize() const { return texelWorldSize_; }

  // Binds the depth target and clears it; the caller draws the casters, then binds its own target again.
  void Begin() const;
  void BindTexture(int unit) const;

 private:
  int size_;
  uint32_t texture_ = 0;
  uint32_t framebuffer_ = 0;
  float texelWorldSize_ = 0.0f;
};

}  // namespace sw
