#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/reflect/JsonFwd.h"

namespace sw {

// The one way data files' JSON is read: levels, templates, the scene, config, sprites and settings. Every failure is
// a LoadError naming the source, the line and column, and what was expected there: a syntax error, a number beyond
// a double, a NUL byte, or nesting deeper than kMaxDepth (so that nothing later recurses without bound).
class JsonReader {
 public:
  static constexpr int kMaxDepth = 128;  // arrays and objects inside one another

  static Json Parse(std::string_view text, const std::string& source);
  // A regular file's JSON (DataFile::Read, then Parse).
  static Json ReadFile(const std::filesystem::path& file);
};

}  // namespace sw
