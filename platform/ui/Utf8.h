#pragma once

#include <string>
#include <string_view>

namespace sw {

// UTF-8 text to code points. A malformed sequence (a stray continuation byte, an overlong form, a surrogate, a
// cut-off tail) becomes one U+FFFD and decoding goes on at the next byte.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::u32string Decode(std::string_view text);
};

}  // namespace sw
