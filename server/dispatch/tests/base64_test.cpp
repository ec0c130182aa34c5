/*
 * Checks EncodeBase64 and DecodeBase64 against the standard vectors, a round trip of all 256 byte
 * values, white space between digits, and text that is not base64.
 */
#include "server/dispatch/base64.h"

#include <gtest/gtest.h>

namespace vex::dispatch {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A plain text and its base64 form.
struct Vector {
  const char* plain;
  const char* encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  for (auto [plain, encoded] : {Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
    EXPECT_EQ(DecodeBase64(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all);
}

TEST(Base64, SkipsWhiteSpaceBetweenDigits) {
  EXPECT_EQ(DecodeBase64(" Zm9v\r\nYmFy\t"), Bytes("foobar"));
}

TEST(Base64, RefusesWhatIsNotBase64) {
  // In turn: a length that is not a multiple of four, a character outside the alphabet, a lone
  // digit before padding, padding alone, a digit after padding, and three padding characters.
  for (const char* text : {"Zm9", "Zm9v!", "Z===", "====", "Zg=a", "Zm9vY==="})
    EXPECT_FALSE(DecodeBase64(text)) << text;
}

}  // namespace
}  // namespace vex::dispatch
