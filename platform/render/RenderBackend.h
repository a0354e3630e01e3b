#pragma once

#include <glm/vec2.hpp>

namespace sw {

class Scene;
struct GuiDrawList;

// Draws the world's frames. The render phase calls the steps in this order: BeginFrame, DrawScene (the 3D view
// from the main camera), DrawCanvases (the UI by sorting order), DrawGui (what the overlay pass recorded),
// EndFrame (present, or keep the pixels for a screenshot).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Pixels drawn into: the window's drawable, or the screen size headless runs pretend.
  virtual glm::ivec2 GetDrawableSize() const = 0;

  virtual void BeginFrame() = 0;
  virtual void DrawScene(Scene& scene) = 0;
  virtual void DrawCanvases(Scene& scene) = 0;
  virtual void DrawGui(const GuiDrawList& list) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace sw
