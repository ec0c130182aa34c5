/*
 * Checks RandomPassword's length, its alphabet, that every one of the 36 characters is drawn, and
 * that two passwords differ; kPasswordChars repeats the alphabet the generator draws from.
 */
#include "server/support/random_password.h"

#include <gtest/gtest.h>

#include <set>

namespace vex {
namespace {

constexpr std::string_view kPasswordChars = "0123456789qwertyuiopasdfghjklzxcvbnm";

TEST(RandomPassword, HasTheAskedLengthFromThe36Characters) {
  const auto password = RandomPassword(8);
  ASSERT_EQ(password.size(), 8u);
  for (const char c : password) EXPECT_NE(kPasswordChars.find(c), std::string_view::npos) << c;
  EXPECT_EQ(RandomPassword(0), "");
  EXPECT_EQ(RandomPassword(-3), "");
}

TEST(RandomPassword, DrawsEveryCharacterIncludingM) {
  // 3600 draws miss one of 36 characters with a probability below 1e-40.
  const auto many = RandomPassword(3600);
  const std::set<char> seen(many.begin(), many.end());
  EXPECT_EQ(seen, std::set<char>(kPasswordChars.begin(), kPasswordChars.end()));
}

// Two 16-character passwords match by chance with probability 36 to the power -16.
TEST(RandomPassword, TwoPasswordsDiffer) { EXPECT_NE(RandomPassword(16), RandomPassword(16)); }

}  // namespace
}  // namespace vex
