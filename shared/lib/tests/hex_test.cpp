/*
 * Tests the hex helpers. HexToInt reads hex digits of either case into a signed 32-bit value and
 * throws ConversionError on anything else. HexToBytes decodes digit pairs up to a byte capacity
 * and gives an empty vector for bad text. ByteToHex and BytesToHex write two upper-case digits per
 * byte.
 */
#include "vex/lib/hex.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

struct HexToIntCase {
  const char* name;
  const char* hex;
  std::int32_t expected;
};

class HexToIntTest : public ::testing::TestWithParam<HexToIntCase> {};

TEST_P(HexToIntTest, Converts) { EXPECT_EQ(HexToInt(GetParam().hex), GetParam().expected); }

// "C0A80001" sets the top bit, so the expected value is the negative int32 with that bit pattern.
// "000000001" has nine digits but still reads as 1, because its leading zeros keep the value
// within 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, HexToIntTest,
                         ::testing::Values(HexToIntCase{"Byte", "FF", 255}, HexToIntCase{"LowerCase", "ff", 255},
                                         HexToIntCase{"SignBit", "C0A80001", static_cast<std::int32_t>(0xC0A80001u)},
                                         HexToIntCase{"LeadingZeros", "000000001", 1}),
                         CaseName());

class HexToIntRefusesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HexToIntRefusesTest, Raises) { EXPECT_THROW(HexToInt(GetParam()), ConversionError); }

// "123456789" has more significant digits than 32 bits hold. "$1" and "0x1" show that the hex
// prefixes ParseInt32 accepts are refused here.
INSTANTIATE_TEST_SUITE_P(Cases, HexToIntRefusesTest, ::testing::Values("", "1G", "123456789", "-1", "$1", "0x1"));

TEST(HexToBytes, DecodesPairsUpToTheCapacity) {
  EXPECT_EQ(HexToBytes("0aFF10", 8), (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  // A capacity of 2 stops after the second pair and drops the rest rather than failing.
  EXPECT_EQ(HexToBytes("0aFF10", 2), (std::vector<std::uint8_t>{0x0A, 0xFF}));
}

TEST(HexToBytes, OddOrInvalidTextDecodesToNothing) {
  EXPECT_TRUE(HexToBytes("ABC", 8).empty());
  EXPECT_TRUE(HexToBytes("0A1G", 8).empty());
  // "+1" has an even length but is refused, since '+' is no hex digit.
  EXPECT_TRUE(HexToBytes("+1", 8).empty());
}

TEST(BytesToHex, WritesTwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(ByteToHex(0x0A), "0A");
  const std::uint8_t bytes[] = {0x00, 0xAB, 0xFF};
  EXPECT_EQ(BytesToHex(bytes), "00ABFF");
}

}  // namespace
}  // namespace vex::lib
