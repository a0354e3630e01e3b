#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace sw {

// The bytes of a data file: a level, a template, a scene, an input script. Only a regular file is read: a FIFO would
// block the reader, and a directory reads as nothing. Throws LoadError naming the file and what was wrong.
class DataFile {
 public:
  static constexpr size_t kMaxSize = 64 * 1024 * 1024;  // bytes

  static std::string Read(const std::filesystem::path& file);
};

}  // namespace sw
