/*
 * Covers a null pointer, an empty list and a filled one; the null call names int itself because
 * nullptr offers no element type to deduce.
 */
#include "core/utils/IListExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovrek::Core::Runtime::Utils {
namespace {

TEST(IListExtensionsTest, TrueOnlyForAnAbsentOrEmptyList) {
  const std::vector<int> empty;
  const std::vector<std::string> one{"x"};
  EXPECT_TRUE(IListExtensions::IsNullOrEmpty<int>(nullptr));
  EXPECT_TRUE(IListExtensions::IsNullOrEmpty(&empty));
  EXPECT_FALSE(IListExtensions::IsNullOrEmpty(&one));
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Utils
