#pragma once

#include <charconv>

namespace sw {

// std::from_chars for a float in the general format, also where the standard library has it only for integers (the
// browser build's libc++).
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The same through strtof, which FromChars falls back on; kept apart so that a test holds it to std::from_chars.
std::from_chars_result FromCharsByStrtof(const char* first, const char* last, float& value);

}  // namespace sw
