/*
 * Copies whole files between the browser build's file system and local storage, through small
 * JavaScript functions that catch storage errors and return codes. Restore asks for the length
 * first, then reads into a buffer of that size; Keep reads the file and stores it as one string.
 */
#include "platform/settings/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#endif

namespace sw {

#ifdef __EMSCRIPTEN__

namespace {

// Bytes go in as a string of characters 0 to 255, one a byte, so that any file comes back as it was. Each call
// answers -1 where the page has no local storage or refuses it (a private window, a full quota).
// clang-format off
EM_JS(int, sw_storage_length, (const char* key), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    // -2 means that storage works but holds no such key, which Restore treats as nothing to do; 0
    // is a kept empty file.
    return value === null ? -2 : value.length;
  } catch (e) {
    return -1;
  }
});

// Call it only after sw_storage_length gave a size of 0 or more: nothing is caught here, and out
// must have room for size bytes.
EM_JS(void, sw_storage_read, (const char* key, unsigned char* out, int size), {
  const value = window.localStorage.getItem(UTF8ToString(key)) || "";
  for (let i = 0; i < size && i < value.length; ++i) HEAPU8[out + i] = value.charCodeAt(i) & 255;
});

EM_JS(int, sw_storage_write, (const char* key, const unsigned char* bytes, int size), {
  try {
    let value = "";
    // Each byte of a slice becomes one argument of the call, and engines limit how many a call may
    // have. A file of 5000 bytes goes in as 0 to 4096 and 4096 to 5000.
    for (let i = 0; i < size; i += 4096) {
      value += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(i + 4096, size)));
    }
    window.localStorage.setItem(UTF8ToString(key), value);
    return 0;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, sw_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 0;
  } catch (e) {
    return -1;
  }
});
// clang-format on

std::string KeyOf(const std::filesystem::path& file) { return "sizewise:" + file.string(); }

}  // namespace

void BrowserStorage::Restore(const std::filesystem::path& file) {
  const std::string key = KeyOf(file);
  const int size = sw_storage_length(key.c_str());
  if (size == -1) {
    Log::Warning("The browser keeps no local storage for this page: settings last only until it closes");
    return;
  }
  // With no copy kept, the file on disk is left as it is.
  if (size < 0) return;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  sw_storage_read(key.c_str(), bytes.data(), size);
  std::error_code ec;
  // The folder may not exist yet on a fresh page, and opening the stream would not create it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BrowserStorage::Keep(const std::filesystem::path& file) {
  const std::string key = KeyOf(file);
  std::ifstream in(file, std::ios::binary);
  // A file that can't be opened counts as gone, so a later Restore won't bring it back.
  if (!in.is_open()) {
    sw_storage_remove(key.c_str());
    return;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (sw_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0) {
    Log::Error("The browser refused to keep " + file.string() +
               " in its local storage; it lasts until the page closes");
  }
}

#else

void BrowserStorage::Restore(const std::filesystem::path&) {}
void BrowserStorage::Keep(const std::filesystem::path&) {}

#endif

}  // namespace sw
