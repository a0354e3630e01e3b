/*
 * Keeps an image as one block of bytes, row after row from the top, with one or four bytes to a
 * pixel by format. Writers change the bytes and then raise the revision, which is how a backend
 * learns that its copy is out of date.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Texture, "Texture")

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), format_(format) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
  // Widened before multiplying, so that a large size does not overflow int.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(GetBytesPerPixel()), 0);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture " + name_);
  // Counts pixels, not bytes: (1, 2) in a texture 4 wide is pixel 9, which starts at byte 36 in
  // RGBA.
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (format_ == TextureFormat::WhiteAlpha) return {1.0f, 1.0f, 1.0f, pixels_[at] / 255.0f};
  const uint8_t* p = &pixels_[at * 4u];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture " + name_);
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (format_ == TextureFormat::WhiteAlpha) {
    pixels_[at] = ToByte(color.a);
  } else {
    uint8_t* p = &pixels_[at * 4u];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
  }
  ++revision_;
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
  // Checked before the move, so a refused buffer leaves the old pixels and revision as they were.
  if (pixels.size() != pixels_.size()) throw std::invalid_argument("pixel data of the wrong size for " + name_);
  pixels_ = std::move(pixels);
  ++revision_;
}

}  // namespace sw
