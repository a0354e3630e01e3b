/*
 * Stands in for a real backend where there is no window: it reports the fixed size given at
 * construction, and every drawing step is an empty body.
 */
#pragma once

#include "platform/render/RenderBackend.h"

namespace sw {

// Headless runs: the same frame, nothing drawn.
class NullRenderBackend final : public RenderBackend {
 public:
  explicit NullRenderBackend(glm::ivec2 size = {1080, 1920}) : size_(size) {}

  glm::ivec2 GetDrawableSize() const override { return size_; }
  void BeginFrame() override {}
  void DrawScene(Scene&) override {}
  void DrawCanvases(Scene&) override {}
  void DrawGui(const GuiDrawList&) override {}
  void EndFrame() override {}

 private:
  glm::ivec2 size_;
};

}  // namespace sw
