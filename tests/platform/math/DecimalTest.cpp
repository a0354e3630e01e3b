/*
 * Runs ParseDecimal over a table of texts and compares the optional results exactly, with
 * std::nullopt standing for a refusal.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/math/Decimal.h"

namespace sw {
namespace {

TEST(DecimalTest, ReadsDecimalNumbersOnly) {
  // The two ends of the range are treated differently: 1e-400 is too small for a double and reads
  // as 0, while 1e400 is too large and is refused.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"2", 2.0},           {"-0.5", -0.5},         {"+1e-3", 1e-3},         {".5", 0.5},
      {"5.", 5.0},          {"1E+2", 100.0},        {"5e-324", 5e-324},  // the smallest double there is
      {"1e-400", 0.0},      {"1e308", 1e308},       {"", std::nullopt},      {"-", std::nullopt},
      {".", std::nullopt},  {"0x10", std::nullopt}, {"inf", std::nullopt},   {"nan", std::nullopt},
      {"1e", std::nullopt}, {"1e+", std::nullopt},  {"1e400", std::nullopt}, {" 1", std::nullopt},
      {"1 ", std::nullopt}, {"1,5", std::nullopt},  {"--1", std::nullopt},   {"1.2.3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimal(c.text), c.value);
  }
}

}  // namespace
}  // namespace sw
