/*
 * Checks MD5Hex against the seven test strings of RFC 1321, each expected digest in lower-case
 * hex, from the empty text to eighty digits.
 */
#include "server/support/md5_hex.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

struct DigestCase {
  const char* name;
  const char* text;
  const char* digest;
};

class MD5HexTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(MD5HexTest, GivesTheRfcTestValuesInLowerCase) {
  EXPECT_EQ(MD5Hex(GetParam().text), GetParam().digest);
}

// The test suite of RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, MD5HexTest,
    ::testing::Values(
        DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"AlphaNumeric",
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"EightyDigits",
                   "1234567890123456789012345678901234567890123456789012345678901234567890"
                   "1234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
