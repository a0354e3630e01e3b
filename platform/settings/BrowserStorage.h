#pragma once

#include <filesystem>

namespace sw {

// A page keeps no files between visits; its local storage keeps text. In the browser build the stored settings'
// files are copied into it after every change and back before the store reads them, byte for byte, keyed by
// path. Elsewhere these do nothing: the files stay.
class BrowserStorage {
 public:
  // Writes the kept copy of file, when there is one, over the file.
  static void Restore(const std::filesystem::path& file);
  // Keeps a copy of file as it is now; forgets the copy when the file is gone. A failure is logged.
  static void Keep(const std::filesystem::path& file);
};

}  // namespace sw
