/*
 * Tests that passwords hash to a "$y$" form which verifies them exactly, that an older MD5 hex
 * digest still verifies but reports kYesLegacy so the caller can replace it, and that an empty,
 * plain or malformed stored value never matches.
 */
#include "server/service/core/password_hash.h"

#include <gtest/gtest.h>

#include "server/support/md5_hex.h"

namespace vex::service {
namespace {

TEST(PasswordHash, SaltedHashesDifferAndVerify) {
  const std::string first = HashPassword("secret");
  const std::string second = HashPassword("secret");
  EXPECT_NE(first, second);
  // rfind from position 0 returns 0 only when the hash starts with "$y$".
  EXPECT_EQ(first.rfind("$y$", 0), 0u);
  EXPECT_EQ(VerifyPassword("secret", first), PasswordMatch::kYes);
  EXPECT_EQ(VerifyPassword("Secret", first), PasswordMatch::kNo);
  EXPECT_EQ(VerifyPassword("", HashPassword("")), PasswordMatch::kYes);
}

TEST(PasswordHash, ALegacyDigestVerifiesInEitherCaseAndAsksForReplacement) {
  std::string digest = MD5Hex("secret");
  EXPECT_EQ(VerifyPassword("secret", digest), PasswordMatch::kYesLegacy);
  // Upper-casing every hex digit shows that the stored digest's case does not matter.
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(VerifyPassword("secret", digest), PasswordMatch::kYesLegacy);
  EXPECT_EQ(VerifyPassword("other", digest), PasswordMatch::kNo);
}

TEST(PasswordHash, NothingStoredOrAForeignFormNeverMatches) {
  EXPECT_EQ(VerifyPassword("", ""), PasswordMatch::kNo);
  EXPECT_EQ(VerifyPassword("secret", "secret"), PasswordMatch::kNo);
  EXPECT_EQ(VerifyPassword("secret", "$y$broken"), PasswordMatch::kNo);
}

TEST(PasswordHash, ANulCharacterIsRefusedNotCut) {
  const std::string with_nul("se\0cret", 7);
  EXPECT_THROW(HashPassword(with_nul), std::invalid_argument);
  // Had the NUL cut the password to "se", this would be kYes.
  EXPECT_EQ(VerifyPassword(with_nul, HashPassword("se")), PasswordMatch::kNo);
}

}  // namespace
}  // namespace vex::service
