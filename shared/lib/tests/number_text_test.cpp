/*
 * Tests strict number text conversion. ParseInt32 and ParseInt64 take an optional sign and decimal
 * digits, or "$" or "0x" hex. They return nothing for other text or out-of-range values.
 * ParseDouble reads only the point separator. FormatDouble and FormatFixed write numbers back, and
 * WithThousands groups digits in threes. StrToInt and StrToFloat throw ConversionError naming the
 * text.
 */
#include "vex/lib/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

#include <limits>

namespace vex::lib {
namespace {

struct IntCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> expected;
};

class ParseInt32Test : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt32Test, Converts) { EXPECT_EQ(ParseInt32(GetParam().text), GetParam().expected); }

// Hex reads as a 32-bit pattern, so "$FFFFFFFF" is -1. Nine hex digits overflow unless the extra
// ones are leading zeros. Blanks, a lone sign, a lone "$" and doubled signs are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseInt32Test,
    ::testing::Values(IntCase{"Decimal", "123", 123}, IntCase{"Negative", "-45", -45}, IntCase{"Plus", "+7", 7},
                    IntCase{"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntCase{"TooLarge", "2147483648", std::nullopt}, IntCase{"DollarHex", "$ff", 255},
                    IntCase{"ZeroXHex", "0x1F", 31}, IntCase{"HexSignBit", "$FFFFFFFF", -1},
                    IntCase{"HexNineDigits", "$100000000", std::nullopt}, IntCase{"HexLeadingZeros", "$000000001", 1},
                    IntCase{"Empty", "", std::nullopt}, IntCase{"LoneMinus", "-", std::nullopt},
                    IntCase{"DoubleSign", "--5", std::nullopt}, IntCase{"Trailing", "12a", std::nullopt},
                    IntCase{"Blank", " 1", std::nullopt}, IntCase{"LoneDollar", "$", std::nullopt}),
    CaseName());

TEST(NumberText, Int64TakesTheWholeRange) {
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // The smallest int64 reads, while one past the largest is refused.
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberText, DoublesReadWithThePointOnly) {
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  // "-.5e1" is -0.5 x 10, so no digit is needed before the point.
  EXPECT_EQ(ParseDouble("-.5e1"), -5.0);
  EXPECT_EQ(ParseDouble("+2"), 2.0);
  EXPECT_EQ(ParseDouble("1,5"), std::nullopt);
  EXPECT_EQ(ParseDouble("inf"), std::nullopt);
  EXPECT_EQ(ParseDouble("1e"), std::nullopt);
}

TEST(NumberText, WritesShortestRoundTripText) {
  EXPECT_EQ(FormatDouble(1.2346), "1.2346");
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(-2.5), "-2.5");
  EXPECT_EQ(FormatFixed(0.0001), "0.0001");
  // FormatFixed writes 1e20 in full digits, with no exponent.
  EXPECT_EQ(FormatFixed(1e20), "100000000000000000000");
}

TEST(NumberText, GroupsThousands) {
  EXPECT_EQ(WithThousands("12034"), "12,034");
  EXPECT_EQ(WithThousands("-1000"), "-1,000");
  // "-100" has only three digits, so no comma follows the sign.
  EXPECT_EQ(WithThousands("-100"), "-100");
  EXPECT_EQ(WithThousands("1234567"), "1,234,567");
}

TEST(NumberText, ConversionErrorsNameTheText) {
  // The message quotes the refused text inside single quotes.
  EXPECT_THAT([] { StrToInt("12x"); },
              ::testing::ThrowsMessage<ConversionError>(::testing::StrEq("'12x' is not a valid integer value")));
  EXPECT_THAT([] { StrToFloat("abc"); },
              ::testing::ThrowsMessage<ConversionError>(::testing::StrEq("'abc' is not a valid floating point value")));
}

}  // namespace
}  // namespace vex::lib
