#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/CursorTarget.h"

namespace sw {

struct WindowOptions {
  std::string title = "Sizewise";
  glm::ivec2 size{540, 960};  // points; portrait 9:16
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // for tests: a context without showing a window
};

// The SDL window with its OpenGL ES 3.0 context, high-DPI aware. Works under SDL_VIDEODRIVER=offscreen.
// Construction throws std::runtime_error with SDL's reason when there is no display or no GLES 3 context.
class Window final : public CursorTarget {
 public:
  explicit Window(WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable in pixels, which may be larger than the window in points on high-DPI screens.
  glm::ivec2 GetDrawableSize() const;
  glm::ivec2 GetSize() const;  // points
  void SetSize(glm::ivec2 points);
  void MakeCurrent();
  void Swap();
  // Mouse look: the cursor hidden and the mouse reporting relative motion.
  void SetCursorCaptured(bool captured) override;
  bool IsCursorCaptured() const { return cursorCaptured_; }
  // The GL context's version string, for logs.
  std::string GetGlVersion() const;

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  bool cursorCaptured_ = false;
};

}  // namespace sw
