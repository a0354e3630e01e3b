/*
 * Keeps a square depth texture with the framebuffer that fills it, and works out the light's
 * matrix for it. The casters are drawn after Begin with the matrix from Fit, and the lit pass must
 * look up the bound texture with that same matrix. GetTexelWorldSize follows the latest Fit.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <cmath>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace sw {

namespace {

constexpr float kCasterReach = 60.0f;  // m behind the sphere toward the light that still casts into it

}  // namespace

GlShadowMap::GlShadowMap(int size) : size_(size) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup now returns a lit fraction instead of a depth. ES 3.0 allows linear filtering of this
  // depth format only while the comparison is on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The destructor does not run when a constructor throws, so both objects are deleted here.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    throw std::runtime_error("the shadow map's depth target is incomplete");
  }
}

GlShadowMap::~GlShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

glm::mat4 GlShadowMap::Fit(glm::vec3 lightForward, glm::vec3 centre, float radius) {
  const glm::vec3 forward = glm::normalize(lightForward);
  // lookAtLH breaks down when up is parallel to forward, so a light within about 8 degrees of
  // vertical takes z as up.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);
  // Snap the centre, in the light's view, to the texel grid.
  const float texel = 2.0f * radius / static_cast<float>(size_);
  // The view sits at the world origin, so the texel grid shifts only with the light or the radius.
  // With radius 40 and size 2048 a texel is 0.0390625 m, and x = 1.0 snaps to 0.9765625.
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  texelWorldSize_ = texel;
  const glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                               c.z - radius - kCasterReach, c.z + radius);
  return projection * view;
}

void GlShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask; with it off, the old depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace sw
