/*
 * Checks the text against a decimal grammar by hand in one left-to-right scan, then leaves the
 * conversion to strtod, which alone would also take hexadecimal, "inf" and leading spaces.
 */
#include "platform/math/Decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace sw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t integerStart = i;
  i = SkipDigits(text, i);
  size_t digits = i - integerStart;
  if (i < text.size() && text[i] == '.') {
    const size_t fractionStart = ++i;
    i = SkipDigits(text, i);
    digits += i - fractionStart;
  }
  // Digits on either side of the point count together: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponentStart = i;
    i = SkipDigits(text, i);
    if (i == exponentStart) return std::nullopt;
  }
  // Leftover text refuses the whole: "0x10" stops at the x, with i at 1 of 4.
  if (i != text.size()) return std::nullopt;
  // The text is plain decimal now, which strtod reads exactly; an underflow's ERANGE is no error here.
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  // "1e999" overflows to infinity and is refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace sw
