/*
 * Parses a float from a character range, through the standard library where it can and otherwise
 * through strtof with its extra syntax screened out first.
 */
#include "platform/compat/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace sw {

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if !defined(_LIBCPP_VERSION) || defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return FromCharsByStrtof(first, last, value);
#endif
}

std::from_chars_result FromCharsByStrtof(const char* first, const char* last, float& value) {
  // The range need not end in a null character, which strtof relies on, so it gets a copy.
  const std::string text(first, last);
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  // What strtof takes and from_chars does not: leading space, a sign after the minus, a hexadecimal prefix.
  if (start >= text.size() || std::isspace(static_cast<unsigned char>(text[start])) || text[start] == '+' ||
      text[start] == '-') {
    return {first, std::errc::invalid_argument};
  }
  // Only the zero is a number here: "-0x1F" gives -0 and a pointer to the x.
  if (text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0) {
    value = start == 1 ? -0.0f : 0.0f;
    return {first + start + 1, std::errc()};
  }
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success.
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // Carries the stopping point over from the copy to the caller's range.
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

}  // namespace sw
