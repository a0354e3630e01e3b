#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

// An RGBA image the renderers draw: CPU pixels, uploaded by the backend when their revision changes. Textures
// belong to the world that made them (World::CreateTexture) and go with it, so a Ref<Texture> kept past the
// world compares empty.
class Texture : public Object {
  SW_TYPE(Texture, Object)

  Texture(std::string name, int width, int height);  // pixels start transparent black

  const std::string& GetName() const override { return name_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  Color GetPixel(int x, int y) const;  // x, y from the top-left; out of range is an error
  void SetPixel(int x, int y, Color color);
  // RGBA8, row after row from the top.
  const std::vector<uint8_t>& GetPixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> rgba);  // width · height · 4 bytes

  // Counts every change of the pixels, so a backend knows when to upload again.
  uint32_t GetRevision() const { return revision_; }

  // The backend's handle for its copy, 0 before the first upload.
  uint32_t gpuHandle = 0;
  uint32_t gpuRevision = 0;

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint32_t revision_ = 1;
};

}  // namespace sw
