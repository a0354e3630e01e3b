#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sw {

// Stored settings: integers by key, kept in <dir>/settings.json as one JSON object. Every change rewrites the
// whole file atomically, so a crash leaves either the old file or the new one. A damaged file is reported, kept
// aside as settings.json.bad, and replaced by an empty store.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path dir);  // loads at once

  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  void SetInt(std::string_view key, int32_t value);  // a failed write is logged; the value stays in memory
  bool HasKey(std::string_view key) const;

  const std::filesystem::path& GetFile() const { return file_; }

  // $XDG_DATA_HOME/sizewise, else $HOME/.local/share/sizewise, else ./sizewise-data.
  static std::filesystem::path DefaultDir();

 private:
  void Load();
  void ReplaceDamaged(const std::string& problem);
  bool Write();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool unsaved_ = false;       // memory holds changes the file lacks
  bool mustNotWrite_ = false;  // a damaged file could not be moved aside; writing would destroy it
};

}  // namespace sw
