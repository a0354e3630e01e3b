#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sw {

// Writes RGBA8 pixels, rows from the top, as a PNG file.
class PngWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be written, std::invalid_argument on a size mismatch.
  static void Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace sw
