#pragma once

#include <stdexcept>
#include <string>

namespace sw {

// Bad data: names the file, the JSON path and what was expected there.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string path, std::string expected);

  const std::string& GetFile() const { return file_; }
  const std::string& GetPath() const { return path_; }
  const std::string& GetExpected() const { return expected_; }

 private:
  std::string file_;
  std::string path_;
  std::string expected_;
};

}  // namespace sw
