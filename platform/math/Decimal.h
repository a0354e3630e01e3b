#pragma once

#include <optional>
#include <string_view>

namespace sw {

// A number as scripts and the command line write it: decimal, with an optional sign, fraction and exponent ("2",
// "-0.5", "+1e-3", ".5", "5."), never hexadecimal, "inf" or "nan". One too small for a double reads as the nearest
// one it holds (5e-324, 0); one beyond a double's range is refused.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace sw
