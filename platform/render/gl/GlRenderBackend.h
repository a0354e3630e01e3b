#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/GuiDrawList.h"

namespace sw {

class CanvasBatcher;
class GlMesh;
class GlQuadStream;
class GlShadowMap;
class GlTextureCache;
class Window;

// Draws the frames with OpenGL ES 3.0 on a window's context: the scene lit by its directional light with a shadow
// map, under a sky with distance fog and a hazy chasm; highlighted outlines; glowing beams; particles; then the UI
// canvases and the overlay GUI in screen pixels. Meshes, shaders and textures are made once, at construction.
//
// The window must outlive the backend. Construction throws std::runtime_error when a shader does not build.
class GlRenderBackend final : public RenderBackend {
 public:
  explicit GlRenderBackend(Window& window);
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  glm::ivec2 GetDrawableSize() const override;
  void BeginFrame() override;
  void DrawScene(Scene& scene) override;
  void DrawCanvases(Scene& scene) override;
  void DrawGui(const GuiDrawList& list) override;
  void EndFrame() override;

  // While on, each frame's pixels are copied out before it is presented (a stall: for screenshots and tests).
  void SetKeepPixels(bool keep) { keepPixels_ = keep; }
  bool GetKeepPixels() const { return keepPixels_; }
  // The last kept frame: RGBA8, opaque, rows from the top; GetPixelsSize() wide and high.
  // Throws std::logic_error when no frame has been kept.
  const std::vector<uint8_t>& ReadPixels() const;
  glm::ivec2 GetPixelsSize() const { return pixelsSize_; }
  // The last kept frame as a PNG. Throws std::logic_error without one, std::runtime_error when it cannot write.
  void SaveScreenshot(const std::filesystem::path& path) const;

  // Waits until everything drawn so far is on the screen: for timing frames honestly.
  void Finish() const;

  // What the last frame drew, for tests and the frame report.
  struct FrameStats {
    int meshes = 0;  // drawn in the main pass
    int culled = 0;  // outside the view
    int shadowCasters = 0;
    int outlined = 0;
    int beams = 0;
    int particles = 0;
    int guiQuads = 0;
  };
  const FrameStats& GetFrameStats() const { return stats_; }

 private:
  struct Programs;
  struct DrawItem {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec3 scale{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Material material;
    glm::vec3 linearColor{1.0f};
    bool castShadows = true;
    bool mirrored = false;
    bool inView = true;
    float viewDepth = 0.0f;  // m in front of the camera
    bool outlined = false;
    Color outlineColor;
    float outlineWidth = 0.0f;  // px on this screen
  };

  void CollectItems(Scene& scene);
  void PrepareFrame(Scene& scene);
  void DrawShadows();
  void DrawOpaque(bool transparent);
  void DrawSky();
  void DrawOutlines();
  void DrawBeams(Scene& scene);
  void DrawParticles(Scene& scene);
  void DrawList(const GuiDrawList& list);
  void BindMaterialTexture(MaterialTexture texture) const;

  Window& window_;
  std::unique_ptr<Programs> programs_;
  std::array<std::unique_ptr<GlMesh>, 6> meshes_;  // by PrimitiveMesh
  std::array<uint32_t, 4> materialTextures_{};     // by MaterialTexture
  uint32_t whiteTexture_ = 0;
  uint32_t mottleTexture_ = 0;
  uint32_t emptyVertexArray_ = 0;
  int32_t defaultFramebuffer_ = 0;
  std::unique_ptr<GlShadowMap> shadowMap_;
  std::unique_ptr<GlQuadStream> beamStream_;
  std::unique_ptr<GlQuadStream> particleStream_;
  std::unique_ptr<GlQuadStream> guiStream_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<CanvasBatcher> canvasBatcher_;

  // This frame's view.
  glm::ivec2 drawable_{0};
  bool hasCamera_ = false;
  glm::mat4 view_{1.0f};
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 cameraPosition_{0.0f};
  glm::vec3 cameraRight_{1, 0, 0};
  glm::vec3 cameraUp_{0, 1, 0};
  glm::vec3 clearColor_{0.0f};
  bool hasLight_ = false;
  bool shadows_ = false;
  glm::vec3 lightForward_{0, -1, 0};
  glm::vec3 lightColor_{0.0f};  // linear, times the intensity
  glm::mat4 lightViewProjection_{1.0f};

  // Kept from frame to frame so that a steady frame allocates nothing here.
  std::vector<DrawItem> items_;
  std::vector<float> vertices_;
  struct GuiBatch {
    uint32_t texture = 0;
    int firstQuad = 0;
    int quadCount = 0;
  };
  std::vector<GuiBatch> guiBatches_;
  GuiDrawList canvasList_;

  bool keepPixels_ = false;
  std::vector<uint8_t> readBuffer_;
  std::vector<uint8_t> pixels_;
  glm::ivec2 pixelsSize_{0};
  FrameStats stats_;
};

}  // namespace sw
