#pragma once

#include <filesystem>
#include <string_view>

namespace sw {

// A fresh directory under the system temp directory, removed with everything in it when this goes.
class TempDir {
 public:
  explicit TempDir(std::string_view label = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& GetPath() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace sw
