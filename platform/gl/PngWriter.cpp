/*
 * Checks an RGBA8 buffer against its dimensions and hands it to stb_image_write, whose function
 * bodies are compiled here through the implementation macro.
 */
#include "platform/gl/PngWriter.h"

#include <stdexcept>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace sw {

void PngWriter::Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The signs are tested first, as a negative size would turn huge in the cast. A 2 by 3 image
  // needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
    throw std::invalid_argument("a PNG needs width · height · 4 bytes of pixels");
  }
  if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    throw std::runtime_error("cannot write the PNG file " + path.string());
  }
}

}  // namespace sw
