/*
 * Tests the credential cipher in two layers. Blowfish ECB is checked against published vectors,
 * then EncipherCredential and DecipherCredential are checked on top of it. The stored form is 64
 * uppercase hex digits for 32 bytes. The same text and key always produce the same stored form,
 * and lowercase digits decipher the same way. A wrong key gives other text and no error. Bad text,
 * keys or stored forms throw CredentialError, with a message naming the broken rule.
 */
#include "vex/lib/credential_cipher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

#include <algorithm>
#include <cctype>

#include "blowfish_ecb.h"
#include "vex/lib/hex.h"

namespace vex::lib {
namespace {

struct VectorCase {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
};

class BlowfishVectorTest : public ::testing::TestWithParam<VectorCase> {};

// Turns a hex key into a byte string, the form the Blowfish key parameter takes.
std::string Bytes(const char* hex) {
  const auto bytes = HexToBytes(hex, 64);
  return std::string(bytes.begin(), bytes.end());
}

// The published ECB test vectors: they pin the key schedule and the big-endian halves.
TEST_P(BlowfishVectorTest, EnciphersAndDeciphers) {
  // A single 8-byte block is enciphered in place and then deciphered back, so both directions are
  // checked against one row.
  auto block = HexToBytes(GetParam().plain, 8);
  BlowfishEcbEncrypt(Bytes(GetParam().key), block);
  EXPECT_EQ(BytesToHex(block), GetParam().cipher);
  BlowfishEcbDecrypt(Bytes(GetParam().key), block);
  EXPECT_EQ(BytesToHex(block), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    PublishedVectors, BlowfishVectorTest,
    ::testing::Values(VectorCase{"Zeros", "0000000000000000", "0000000000000000", "4EF997456198DD78"},
                    VectorCase{"Ones", "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                    VectorCase{"HighKeyBit", "3000000000000000", "1000000000000001", "7D856F9A613063F2"},
                    VectorCase{"Counting", "0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
                    VectorCase{"CountingPlain", "FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
                    VectorCase{"Mixed", "7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"}),
    CaseName());

// Default-constructed keys; the test at the end of this group checks that each has kCipherKeySize
// characters.
const CipherKeys kKeys;

TEST(CredentialCipher, EmptyTextIsTheCipherOfANulBlock) {
  // Under the all-zero key, each 8-byte block of NULs gives the first published vector.
  std::string expected;
  // Four blocks, because the stored form always covers 32 bytes, written as 64 hex digits.
  for (int i = 0; i < 4; ++i) expected += "4EF997456198DD78";
  EXPECT_EQ(EncipherCredential("", std::string(8, '\0')), expected);
}

class CredentialRoundTripTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CredentialRoundTripTest, DeciphersToTheSameText) {
  const std::string stored = EncipherCredential(GetParam(), kKeys.settingsKey);
  // 64 digits are 32 bytes. Texts up to 32 bytes, including the empty one, fill the same length.
  EXPECT_EQ(stored.size(), 64u);
  // Only digits and uppercase A to F are written.
  EXPECT_TRUE(std::ranges::all_of(stored, [](char c) { return std::isxdigit(c) && !std::islower(c); }));
  EXPECT_EQ(DecipherCredential(stored, kKeys.settingsKey), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, CredentialRoundTripTest,
                         ::testing::Values("", "secret", "pass word", "trailing blank ", " leading",
                                         "0123456789abcdefghijklmnopqrstuv", "p\xC3\xA4sswort"),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

TEST(CredentialCipher, SameTextAndKeyGiveTheSameStoredForm) {
  // No per-call randomness: the output depends only on the text and the key.
  EXPECT_EQ(EncipherCredential("secret", kKeys.networkKey), EncipherCredential("secret", kKeys.networkKey));
  EXPECT_NE(EncipherCredential("secret", kKeys.networkKey), EncipherCredential("secret", kKeys.settingsKey));
}

TEST(CredentialCipher, LowerCaseDigitsDecipherAlike) {
  std::string stored = EncipherCredential("secret", kKeys.settingsKey);
  // Lowercases the stored digits before deciphering.
  std::ranges::transform(stored, stored.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(DecipherCredential(stored, kKeys.settingsKey), "secret");
}

TEST(CredentialCipher, EmptyStoredFormIsEmptyText) { EXPECT_EQ(DecipherCredential("", kKeys.settingsKey), ""); }

TEST(CredentialCipher, WrongKeyGivesOtherTextWithoutError) {
  const std::string stored = EncipherCredential("secret", kKeys.settingsKey);
  // Deciphering with the wrong key succeeds and only gives different text.
  EXPECT_NE(DecipherCredential(stored, kKeys.networkKey), "secret");
}

TEST(CredentialCipher, DefaultKeysHaveEightCharacters) {
  EXPECT_EQ(kKeys.settingsKey.size(), kCipherKeySize);
  EXPECT_EQ(kKeys.networkKey.size(), kCipherKeySize);
}

struct RefusedCase {
  const char* name;
  // The run lambda picks the direction from stored: empty means encipher text, otherwise decipher
  // stored.
  std::string text;     // enciphered when stored is empty
  std::string stored;
  std::string key;
  const char* message;
};

class CredentialRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CredentialRefusedTest, RaisesAClearError) {
  const RefusedCase& c = GetParam();
  const auto run = [&c] {
    if (c.stored.empty()) {
      EncipherCredential(c.text, c.key);
    } else {
      DecipherCredential(c.stored, c.key);
    }
  };
  // Only a substring of the message is checked, so each row names just the rule it breaks.
  EXPECT_THAT(run, ::testing::ThrowsMessage<CredentialError>(::testing::HasSubstr(c.message)));
}

// Has a valid length and valid digits, so rows built from it fail only for the reason they name.
const std::string kValidStored(64, 'A');

INSTANTIATE_TEST_SUITE_P(
    Cases, CredentialRefusedTest,
    ::testing::Values(RefusedCase{"TextLongerThanTheBlock", std::string(33, 'x'), "", "VxStKey1", "at most 32 bytes"},
                    RefusedCase{"TextWithNul", std::string("a\0b", 3), "", "VxStKey1", "NUL"},
                    RefusedCase{"ShortKey", "secret", "", "short", "must have 8 characters"},
                    RefusedCase{"LongKey", "secret", "", "longer key", "must have 8 characters"},
                    RefusedCase{"StoredTooShort", "", std::string(62, 'A'), "VxStKey1", "64 hexadecimal digits"},
                    RefusedCase{"StoredTooLong", "", std::string(66, 'A'), "VxStKey1", "64 hexadecimal digits"},
                    RefusedCase{"StoredOddLength", "", std::string(63, 'A'), "VxStKey1", "64 hexadecimal digits"},
                    RefusedCase{"StoredNotHex", "", kValidStored.substr(0, 63) + "G", "VxStKey1",
                                "64 hexadecimal digits"},
                    RefusedCase{"StoredWithShortKey", "", kValidStored, "short", "must have 8 characters"}),
    CaseName());

}  // namespace
}  // namespace vex::lib
