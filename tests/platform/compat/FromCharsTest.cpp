/*
 * Runs the same strings through two number parsers and expects the same error code, the same
 * stopping point and, on success, the same float.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/compat/FromChars.h"

namespace {

// The browser build reads numbers through strtof; here the standard library's own from_chars is the judge.
TEST(FromCharsTest, TheStrtofFallbackReadsAsFromCharsDoes) {
  const std::vector<std::string> cases = {
      "0",     "-0",   "1.5",      "-2.25", ".5",  "5.", "1e3", "1E-3",    "-1.5e+2", "3.4028235e38", "1e39",
      "1e-50", "12ab", "1.2.3",    "",      "-",   "+1", " 1",  "\t1",     "--1",     "0x1p3",        "-0x10",
      "inf",   "-inf", "infinity", "nan",   "abc", "1e", "1e+", "00012.5", "7 ",      "e5",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE("'" + text + "'");
    // Both outputs start from the same value; they are compared only after a successful parse.
    float expected = 42.0f;
    float actual = 42.0f;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = sw::FromCharsByStrtof(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ec, want.ec);
    // Compared as offsets into the text, which show how many characters were read: 3 for "1.2.3".
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
    // NaN is unequal even to itself, so it gets a check of its own below.
    if (want.ec == std::errc() && !std::isnan(expected)) {
      EXPECT_EQ(actual, expected);
      // -0 equals 0 under ==, so the sign needs its own comparison.
      EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    }
    if (want.ec == std::errc() && std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual));
    }
  }
}

}  // namespace
