#pragma once

// <numbers>, or the constants this code uses where the standard library lacks it (the browser build's libc++).
#if __has_include(<numbers>)
#include <numbers>
#else
namespace std::numbers {
inline constexpr double pi = 3.141592653589793238462643383279502884;
}  // namespace std::numbers
#endif
