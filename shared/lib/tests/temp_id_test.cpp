/*
 * Checks that temporary ids are negative, count down from -2 and never wrap past the smallest
 * 32-bit value.
 */
#include "vex/lib/temp_id.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace vex::lib {
namespace {

TEST(TempId, CountsDownFromMinusTwo) {
  TempIdCounter counter;
  EXPECT_EQ(counter.Next(), -2);
  EXPECT_EQ(counter.Next(), -3);
}

TEST(TempId, RaisesInsteadOfWrappingAround) {
  // The constructor takes the value before the next one, so starting at min + 1 hands out min once
  // and then throws.
  TempIdCounter counter(std::numeric_limits<std::int32_t>::min() + 1);
  EXPECT_EQ(counter.Next(), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW(counter.Next(), std::overflow_error);
}

TEST(TempId, ProcessCounterGivesFreshNegativeIds) {
  const std::int32_t first = NewTempId();
  EXPECT_LT(first, -1);
  EXPECT_EQ(NewTempId(), first - 1);
}

}  // namespace
}  // namespace vex::lib
