#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderBackend.h"

namespace sw {

class Window;

// Draws the frames with OpenGL ES 3.0 on a window's context: the scene lit by its directional light with a shadow
// map, under a sky with distance fog and a hazy chasm; highlighted outlines; glowing beams; particles; then the UI
// canvases and the overlay GUI in screen pixels. A FrameBuilder reads the scene; the passes here only draw what it
// read. Meshes, shaders and textures are made once, at construction, and every program is drawn with once there, so
// that no frame pays for a shader's first use.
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
  void SetKeepPixels(bool keep);
  // The last kept frame: RGBA8, opaque, rows from the top; GetPixelsSize() wide and high.
  // Throws std::logic_error when no frame has been kept.
  const std::vector<uint8_t>& ReadPixels() const;
  glm::ivec2 GetPixelsSize() const;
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
  const FrameStats& GetFrameStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
