#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/gl/GlRenderBackend.h"
#include "platform/loop/Window.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace sw::test {

inline WindowOptions TestWindowOptions() {
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  return options;
}

// One more hidden window, open to the end of the process. SDL unloads the GL driver with the last GL window; what
// the driver still held would then look leaked to LeakSanitizer. With this one open it stays loaded and reachable.
// Throws std::runtime_error without a GLES 3 context.
inline void KeepGlDriverLoaded() {
  static const Window* const keeper = new Window(TestWindowOptions());
  (void)keeper;
}

// A hidden window for GL tests; without a GLES 3 context the test fails with SDL's reason, never skips.
inline std::unique_ptr<Window> OpenTestWindow() {
  try {
    KeepGlDriverLoaded();
    return std::make_unique<Window>(TestWindowOptions());
  } catch (const std::runtime_error& e) {
    ADD_FAILURE() << "no GLES 3 context (run with SDL_VIDEODRIVER=offscreen or on a display): " << e.what();
    return nullptr;
  }
}

// Reads a kept frame of the GL backend.
struct FrameProbe {
  GlRenderBackend* backend = nullptr;

  glm::ivec2 Size() const { return backend->GetPixelsSize(); }
  // 0..1, x and y from the top-left, clamped to the frame.
  glm::vec3 Pixel(int x, int y) const {
    const glm::ivec2 size = Size();
    x = std::clamp(x, 0, size.x - 1);
    y = std::clamp(y, 0, size.y - 1);
    const uint8_t* p =
        &backend->ReadPixels()[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4u];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Where a world point lands, top-left origin.
  glm::ivec2 PixelOf(const Camera& camera, glm::vec3 world) const {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), Size().y - 1 - static_cast<int>(screen.y)};
  }
  glm::vec3 PixelAt(const Camera& camera, glm::vec3 world) const {
    const glm::ivec2 p = PixelOf(camera, world);
    return Pixel(p.x, p.y);
  }
  static float Luma(glm::vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

  // Saves the frame when SIZEWISE_TEST_SHOTS names a folder, to see what a test saw.
  void Keep(const std::string& name) const {
    if (const char* dir = std::getenv("SIZEWISE_TEST_SHOTS")) backend->SaveScreenshot(std::string(dir) + "/" + name);
  }
};

}  // namespace sw::test
