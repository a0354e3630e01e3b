/*
 * Holds integer settings in memory and mirrors them to one JSON file. The constructor loads the
 * file entirely or not at all; a damaged one is moved aside and an empty one written. SetInt
 * updates the map first, then rewrites the whole file through a temporary one. A failed save is
 * logged and remembered in unsaved_, so the next SetInt tries again with all values.
 */
#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/reflect/DataFile.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"
#include "platform/settings/BrowserStorage.h"

namespace sw {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// For log messages only: invalid UTF-8 is replaced rather than thrown on, and text over 40 bytes
// is cut and ends in "...".
std::string ShortDump(const Json& value) {
  constexpr size_t kMax = 40;
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

// Refuses out-of-range numbers and fractions rather than converting them: 3000000000 and 1.0 both
// give nullopt.
std::optional<int32_t> AsInt32(const Json& value) {
  // Must come before the signed test, which is also true for unsigned values. Read as int64_t,
  // 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  return std::nullopt;
}

// Lets the JSON library judge: dump throws type_error on a string that isn't UTF-8. A bad key let
// into the map would make the dump in Write throw on every later save.
bool IsValidUtf8(std::string_view text) {
  try {
    (void)json(std::string(text)).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes bytes to path and forces them to disk. Returns an empty string on success, else what went wrong.
std::string WriteDurably(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + Quoted(path) + ": " + ErrnoText();
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal came before any byte was written; the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The text is built before close, which may itself change errno.
      const std::string problem = "cannot write " + Quoted(path) + ": " + ErrnoText();
      ::close(fd);
      return problem;
    }
    // write may take fewer bytes than asked: after 300 of 1000, the next turn starts at offset
    // 300.
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string problem = "cannot flush " + Quoted(path) + ": " + ErrnoText();
    ::close(fd);
    return problem;
  }
  // Some file systems report a failed write only on close, so this result counts too.
  if (::close(fd) != 0) return "cannot close " + Quoted(path) + ": " + ErrnoText();
  return "";
}

// Makes a rename inside dir survive a power cut. Best effort: some file systems refuse to sync a directory.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// file_ is built from the member dir_, since the parameter has been moved from by then.
SettingsStore::SettingsStore(fs::path dir) : dir_(std::move(dir)), file_(dir_ / kFileName) { Load(); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  if (!IsValidUtf8(key)) {
    Log::Error("Settings key is not valid UTF-8; not stored in " + Quoted(file_));
    return;
  }
  const auto it = values_.find(key);
  // An equal value costs no disk write, unless an earlier save failed: then setting the same value
  // again is a retry.
  if (it != values_.end() && it->second == value && !unsaved_) return;
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  // The new value stays in memory even when the save fails, so GetInt returns it either way.
  unsaved_ = !Write();
}

fs::path SettingsStore::DefaultDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset, here and for HOME; the last resort is a folder under the
  // working directory.
  if (dataHome != nullptr && dataHome[0] != '\0') return fs::path(dataHome) / "sizewise";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "sizewise";
  return fs::path(".") / "sizewise-data";
}

void SettingsStore::Load() {
  // Must run before the file is looked at, since in the browser the kept copy is what brings it
  // back.
  BrowserStorage::Restore(file_);
  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  // No file is the normal first start: the map stays empty and nothing is written until a SetInt.
  if (!fs::exists(status)) return;
  if (!fs::is_regular_file(status)) {
    ReplaceDamaged("is not a regular file");
    return;
  }

  std::string text;
  try {
    text = DataFile::Read(file_);
  } catch (const LoadError& e) {
    ReplaceDamaged("cannot be read (" + e.GetExpected() + ")");
    return;
  }

  Json document;
  try {
    document = JsonReader::Parse(text, file_.string());
  } catch (const LoadError& e) {
    ReplaceDamaged("is not valid JSON (" + e.GetPath() + ": " + e.GetExpected() + ")");
    return;
  }
  if (!document.is_object()) {
    ReplaceDamaged(std::string("is not a JSON object (found ") + document.type_name() + ")");
    return;
  }

  // Values gather here first, so one bad entry rejects the file without leaving half of it in
  // values_.
  std::map<std::string, int32_t, std::less<>> loaded;
  for (const auto& [key, value] : document.items()) {
    const std::optional<int32_t> n = AsInt32(value);
    if (!n) {
      ReplaceDamaged("has a value for \"" + key + "\" that is not a 32-bit integer (found " + ShortDump(value) + ")");
      return;
    }
    loaded.emplace(key, *n);
  }
  values_ = std::move(loaded);
}

// Moves the file to the same name plus ".bad", replacing an earlier one there, so its contents can
// still be looked at after the store starts afresh.
void SettingsStore::ReplaceDamaged(const std::string& problem) {
  values_.clear();
  const fs::path aside = fs::path(file_).concat(".bad");
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    Log::Warning("Settings file " + Quoted(file_) + " " + problem + "; started with empty settings");
    Log::Error("Cannot move damaged settings file " + Quoted(file_) + " aside to " + Quoted(aside) + ": " +
               ec.message() + "; settings will not be saved this session");
    // The damaged file is still in place and a save would overwrite it. Write refuses from here
    // on, while settings go on working in memory.
    mustNotWrite_ = true;
    return;
  }
  Log::Warning("Settings file " + Quoted(file_) + " " + problem + "; moved it to " + Quoted(aside) +
               " and started with empty settings");
  // Kept under the ".bad" path, its own key, so the save below doesn't replace it in the browser's
  // storage.
  BrowserStorage::Keep(aside);
  unsaved_ = !Write();
}

bool SettingsStore::Write() {
  if (mustNotWrite_) {
    Log::Error("Settings not saved to " + Quoted(file_) + ": the damaged file there could not be moved aside");
    return false;
  }
  std::error_code ec;
  // A folder that already exists is no error here, so this can run on every save.
  fs::create_directories(dir_, ec);
  if (ec) {
    Log::Error("Settings not saved to " + Quoted(file_) + ": cannot create " + Quoted(dir_) + ": " + ec.message());
    return false;
  }

  json document = json::object();
  for (const auto& [key, value] : values_) document[key] = value;
  const std::string bytes = document.dump(2) + "\n";

  // In the same folder as the target, so the rename stays within one file system and replaces the
  // old file in one step. A failure before that leaves the old settings whole.
  const fs::path temp = fs::path(file_).concat(".tmp");
  const std::string problem = WriteDurably(temp, bytes);
  if (!problem.empty()) {
    Log::Error("Settings not saved to " + Quoted(file_) + ": " + problem);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, file_, ec);
  if (ec) {
    Log::Error("Settings not saved to " + Quoted(file_) + ": cannot replace it: " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  // WriteDurably flushed the contents, but the rename is a change to the folder and needs its own
  // sync.
  SyncDirectory(dir_);
  // Comes after the rename, so that the copy is taken from the new file.
  BrowserStorage::Keep(file_);
  return true;
}

}  // namespace sw
