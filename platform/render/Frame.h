#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"

namespace sw {

// What one frame of the 3D view draws, read from the scene by FrameBuilder and drawn by a backend's passes.
// Colours here are linear light. Kept from frame to frame: its vectors keep their capacity.
struct Frame {
  static constexpr int kMaxQuads = 16384;             // per batch of beams or particles
  static constexpr int kBeamFloatsPerVertex = 11;     // position, uv, colour, dash length, flare flag
  static constexpr int kParticleFloatsPerVertex = 9;  // position, uv, colour

  struct MeshItem {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec3 scale{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Material material;
    glm::vec3 linearColor{1.0f};
    bool mirrored = false;
    float viewDepth = 0.0f;  // m in front of the camera
    float bottom = 0.0f;     // m: the mesh's lowest point on the object's own y, scaled
    float height = 0.0f;     // m, along the object's own y
  };
  struct ShadowCaster {
    glm::mat4 model{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
  };
  struct OutlineItem {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color;
    float width = 0.0f;  // px on this screen
  };
  // The sky, fog, fill light and grade, shared by the sky and the lit surfaces.
  struct Air {
    glm::vec3 zenith{0.0f}, horizon{0.0f}, haze{0.0f}, below{0.0f}, sunDirection{0, 1, 0}, sunColor{0.0f},
        chasmColor{0.0f}, ambientSky{0.0f}, ambientGround{0.0f}, clouds{0.0f}, ridges{0.0f};
    float fogDensity = 0.0f;    // 1/m
    float chasmDensity = 0.0f;  // 1/m
    float cloudAmount = 0.0f;
    float ridgeHeight = 0.0f;
    float rim = 0.0f;      // 0 when off
    float contact = 0.0f;  // 0 when off
    bool softShadows = false;
    bool skyDetail = false;
    bool grade = false;
    float exposure = 1.0f, contrast = 1.0f, saturation = 1.0f;
    glm::vec3 shadowTint{1.0f}, lightTint{1.0f};  // display-space multipliers
  };

  // The view; without a main camera nothing else is filled in.
  bool hasCamera = false;
  glm::ivec2 drawable{1};
  glm::mat4 view{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::mat4 inverseViewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};

  // The sun: the first active directional light.
  bool hasLight = false;
  bool shadows = false;
  glm::vec3 lightForward{0, -1, 0};
  glm::vec3 lightColor{0.0f};  // times the intensity
  glm::mat4 lightViewProjection{1.0f};
  float shadowTexelWorldSize = 0.0f;  // m
  Air air;

  std::vector<MeshItem> opaque;             // in view, near to far: the depth test then spares hidden shading
  std::vector<MeshItem> transparent;        // in view, far to near
  std::vector<ShadowCaster> shadowCasters;  // in view or not
  std::vector<OutlineItem> outlines;        // highlighted and in view
  int culled = 0;                           // renderers outside the view

  std::vector<float> beamVertices;  // four vertices a quad
  int beamQuads = 0;
  int beams = 0;                        // lines drawn
  std::vector<float> particleVertices;  // the blended quads first, then the additive ones
  int blendedParticleQuads = 0;
  int particleQuads = 0;
};

}  // namespace sw
