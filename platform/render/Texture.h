#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

// How a texture keeps its pixels: four bytes each (RGBA8), or one, the alpha of a white image (a font's glyph
// coverage), in a quarter of the memory here and half on the GPU.
enum class TextureFormat { Rgba, WhiteAlpha };

// An image the renderers draw: CPU pixels, uploaded by the backend when their revision changes. Textures
// belong to the world that made them (World::CreateTexture) and go with it, so a Ref<Texture> kept past the
// world compares empty.
class Texture : public Object {
  SW_TYPE(Texture, Object)

  // Pixels start transparent: black, or white for WhiteAlpha.
  Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::Rgba);

  const std::string& GetName() const override { return name_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  TextureFormat GetFormat() const { return format_; }
  int GetBytesPerPixel() const { return format_ == TextureFormat::Rgba ? 4 : 1; }

  Color GetPixel(int x, int y) const;        // x, y from the top-left; out of range is an error
  void SetPixel(int x, int y, Color color);  // WhiteAlpha keeps only the alpha
  // Row after row from the top: RGBA8, or the alpha alone.
  const std::vector<uint8_t>& GetPixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> pixels);  // width · height · GetBytesPerPixel() bytes
  // For a writer that changes parts of the pixels where they are (a font atlas packing glyphs): the bytes, laid
  // out as GetPixels, and MarkChanged once a batch of writes is done, so that the backend uploads them.
  uint8_t* EditPixels() { return pixels_.data(); }
  void MarkChanged() { ++revision_; }

  // Counts every change of the pixels, so a backend knows when to upload again.
  uint32_t GetRevision() const { return revision_; }

  // The backend's handle for its copy, 0 before the first upload.
  uint32_t gpuHandle = 0;
  uint32_t gpuRevision = 0;

 private:
  std::string name_;
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint32_t revision_ = 1;
};

}  // namespace sw
