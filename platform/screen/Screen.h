#pragma once

#include <glm/vec2.hpp>

namespace sw {

// The size of what the world is drawn into, in pixels: the window's drawable, the page's canvas, or headless a
// portrait phone's. The loop sets it when that changes (a resize may also come as an input event); cameras,
// canvases and the input's touch positions read it.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;   // px
  static constexpr int kDefaultHeight = 1920;  // px

  int GetWidth() const { return width_; }    // px
  int GetHeight() const { return height_; }  // px
  glm::vec2 GetSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // False, and the size kept, unless both are 1 or more.
  bool SetSize(int width, int height);

 private:
  int width_ = kDefaultWidth;    // px
  int height_ = kDefaultHeight;  // px
};

}  // namespace sw
