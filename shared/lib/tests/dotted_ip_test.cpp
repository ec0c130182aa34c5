/*
 * Tests dotted IPv4 text. StrToIP reads the text into a signed 32-bit value whose first octet is
 * the top byte, and IPToStr writes it back. ParseDottedIP returns the four octets. Both reject the
 * same malformed inputs.
 */
#include "vex/lib/dotted_ip.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

struct AddressCase {
  const char* name;
  const char* text;
  std::uint32_t bits;
};

class DottedAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DottedAddressTest, RoundTrips) {
  const auto address = StrToIP(GetParam().text);
  ASSERT_TRUE(address.has_value());
  EXPECT_EQ(static_cast<std::uint32_t>(*address), GetParam().bits);
  EXPECT_EQ(IPToStr(*address), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DottedAddressTest,
                         ::testing::Values(AddressCase{"Zero", "0.0.0.0", 0},
                                         AddressCase{"Below128", "127.255.255.255", 0x7FFFFFFFu},
                                         AddressCase{"At128", "128.0.0.0", 0x80000000u},
                                         AddressCase{"Private", "192.168.0.1", 0xC0A80001u},
                                         AddressCase{"Broadcast", "255.255.255.255", 0xFFFFFFFFu}),
                         CaseName());

TEST(DottedAddress, HighAddressesAreNegative) {
  // The value is signed, so a first octet of 128 or more sets the sign bit and makes the value
  // negative.
  EXPECT_LT(*StrToIP("192.168.0.1"), 0);
  // -1 has all bits set and prints as the broadcast address.
  EXPECT_EQ(IPToStr(-1), "255.255.255.255");
}

class RefusedAddressTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedAddressTest, IsNotAnAddress) {
  EXPECT_FALSE(StrToIP(GetParam()).has_value());
  EXPECT_FALSE(ParseDottedIP(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAddressTest,
                         ::testing::Values("1.2.3", "10.0.0.256", "10.300.0.1", "-1.0.0.0", "1.2.3.4abc", "1.2.3.4.5",
                                         "1.2.3.4-5", "a.b.c.d", ""));

TEST(DottedAddress, WhiteSpaceAroundIsAccepted) {
  // Surrounding blanks and line ends are allowed and do not change the octets.
  EXPECT_EQ(ParseDottedIP(" 10.0.0.1 \r\n"), (std::array<int, 4>{10, 0, 0, 1}));
}

}  // namespace
}  // namespace vex::lib
