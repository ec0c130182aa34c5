/*
 * Tests the session token: round trips through building and decoding, the exact characters of the
 * layout, and rejection of any altered, re-keyed, mis-sized or signed-but-malformed token. A
 * failed decode must leave its outputs untouched. The tests also cover the session column names
 * and NewSessionNumber's range.
 */
#include "server/token/session_token.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vex {
namespace {

using contract::TModuleCode;
using contract::TSessionType;

TokenKey KeyOf(std::uint8_t fill) {
  TokenKey key;
  key.fill(fill);
  return key;
}

// Every test signs with this key unless it passes another.
const TokenKey kKey = KeyOf(0x5A);

// Contract arrays are neither copied nor moved, so the list comes on the heap.
std::unique_ptr<contract::TUserAccess> AccessOf(const std::vector<int>& ordinals) {
  auto access = std::make_unique<contract::TUserAccess>();
  for (const int ordinal : ordinals) access->AddItem(static_cast<TModuleCode>(ordinal));
  return access;
}

// Reads the ordinals in the order the access holds them, so comparisons also check that decoding
// appends in ascending ordinal order.
std::vector<int> OrdinalsOf(const contract::TUserAccess& access) {
  std::vector<int> ordinals;
  for (std::int32_t i = 0; i < access.Count(); ++i)
    ordinals.push_back(static_cast<int>(access.GetItem(i)));
  return ordinals;
}

// userId starts at -1, so a test can tell whether a decode wrote its outputs.
struct Decoded {
  bool ok = false;
  TSessionType sessionType = TSessionType::stWeb;
  std::int32_t userId = -1;
  std::int32_t sessionNumber = -1;
  contract::TUserAccess access;
};

std::unique_ptr<Decoded> Decode(std::string_view token, const TokenKey& key = kKey) {
  auto out = std::make_unique<Decoded>();
  out->ok = DecodeSessionToken(key, token, out->sessionType, out->userId, out->sessionNumber,
                               out->access);
  return out;
}

// A token whose first 30 characters are `body` and whose digest matches it.
std::string Signed(const std::string& body) { return body + ComputeTokenDigest(body, kKey); }

struct RoundTripCase {
  const char* name;
  TSessionType sessionType;
  std::int32_t userId;
  std::int32_t sessionNumber;
  std::vector<int> modules;
};

class SessionTokenRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Each row's modules are listed in ascending order, matching the order in which DecodeSessionToken
// appends them.
TEST_P(SessionTokenRoundTrip, DecodesToWhatWasBuilt) {
  const auto& row = GetParam();
  const auto token = BuildSessionToken(kKey, row.sessionType, row.userId, row.sessionNumber,
                                       *AccessOf(row.modules));
  ASSERT_EQ(token.size(), kSessionTokenLength);
  const auto decoded = Decode(token);
  ASSERT_TRUE(decoded->ok);
  EXPECT_EQ(decoded->sessionType, row.sessionType);
  EXPECT_EQ(decoded->userId, row.userId);
  EXPECT_EQ(decoded->sessionNumber, row.sessionNumber);
  EXPECT_EQ(OrdinalsOf(decoded->access), row.modules);
}

// LargestValues writes both fields as "00000000" and sets every flag but the reserved 12, which
// could not round trip. MonitorWithoutModules writes both as "FFFFFF7F".
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionTokenRoundTrip,
    ::testing::Values(
        RoundTripCase{"WindowsUser", TSessionType::stWindows, 1, 123456789, {0, 5, 6}},
        RoundTripCase{"MonitorWithoutModules", TSessionType::stMonitor, 0, 0, {}},
        RoundTripCase{"LargestValues", TSessionType::stMonitorGUI, 2147483647, 2147483647,
                      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        RoundTripCase{"SoapUser", TSessionType::stSOAP, 42, 7, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionToken, FieldsFollowTheLayout) {
  const auto token =
      BuildSessionToken(kKey, TSessionType::stWindows, 1, 0, *AccessOf({0, 6, 12}));
  // For user 1 the field is 2147483646 = 0x7FFFFFFE, written "FEFFFF7F"; session 0 gives
  // 0x7FFFFFFF, written "FFFFFF7F". Ordinals 0 and 6 set positions 18 and 24.
  EXPECT_EQ(token.substr(0, 30), "1FEFFFF7FFFFFFF7F1000001000000");  // reserved 12 stays "0"
  EXPECT_EQ(token, Signed(token.substr(0, 30)));
  // For stWeb the user id 0 gives "FFFFFF7F" and the session number 1 gives "FEFFFF7F".
  EXPECT_EQ(BuildSessionToken(kKey, TSessionType::stWeb, 0, 1, *AccessOf({})).substr(1, 16),
            "FFFFFF7FFEFFFF7F");
}

TEST(SessionToken, SameArgumentsSameTokenNewSessionChangesItsFieldAndDigestOnly) {
  const auto access = AccessOf({5});
  const auto first = BuildSessionToken(kKey, TSessionType::stWindows, 9, 100, *access);
  EXPECT_EQ(BuildSessionToken(kKey, TSessionType::stWindows, 9, 100, *access), first);
  const auto renewed = BuildSessionToken(kKey, TSessionType::stWindows, 9, 101, *access);
  // Characters 1 to 9 hold the kind and user field, 10 to 17 the session field, 18 to 30 the flags
  // and the rest the digest.
  EXPECT_EQ(renewed.substr(0, 9), first.substr(0, 9));
  EXPECT_NE(renewed.substr(9, 8), first.substr(9, 8));
  EXPECT_EQ(renewed.substr(17, 13), first.substr(17, 13));
  EXPECT_NE(renewed.substr(30), first.substr(30));
}

TEST(SessionToken, AnyChangeInTheFirst30CharactersFailsTheCheck) {
  const auto token = BuildSessionToken(kKey, TSessionType::stWindows, 12, 3456, *AccessOf({5}));
  for (std::size_t position = 0; position < 30; ++position) {
    auto changed = token;
    // Each character flips between '1' and '0', or else becomes '1'. Even a change that leaves the
    // fields valid, such as kind '1' becoming '0', must fail on the digest.
    changed[position] = changed[position] == '1' ? '0' : '1';
    EXPECT_FALSE(Decode(changed)->ok) << "position " << position + 1;
  }
}

TEST(SessionToken, ATokenFromAnotherKeyFails) {
  const auto token = BuildSessionToken(kKey, TSessionType::stWindows, 12, 3456, *AccessOf({5}));
  EXPECT_FALSE(Decode(token, KeyOf(0xA5))->ok);
}

TEST(SessionToken, LowerCaseDigestAndWrongLengthsFail) {
  const auto token = BuildSessionToken(kKey, TSessionType::stWindows, 12, 3456, *AccessOf({5}));
  auto lower = token;
  // The search starts at character 31, so only a digest letter is lowered. The byte comparison
  // then fails, though the digest matches apart from case.
  const auto letter = lower.find_first_of("ABCDEF", 30);
  ASSERT_NE(letter, std::string::npos);
  lower[letter] = static_cast<char>(lower[letter] - 'A' + 'a');
  EXPECT_FALSE(Decode(lower)->ok);
  EXPECT_FALSE(Decode(token.substr(0, 45))->ok);
  EXPECT_FALSE(Decode(token + "0")->ok);
  EXPECT_FALSE(Decode("")->ok);
}

struct MalformedCase {
  const char* name;
  // Because these bodies are signed, each one passes the digest check and fails on its fields.
  const char* body;  // 30 characters, signed with the right key
};

class SignedButMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SignedButMalformed, FailsWithoutThrowingOrTouchingTheOutputs) {
  ASSERT_EQ(std::string_view(GetParam().body).size(), 30u);
  Decoded decoded;
  decoded.access.AddItem(TModuleCode::modCalendar);
  bool ok = true;
  EXPECT_NO_THROW(ok = DecodeSessionToken(kKey, Signed(GetParam().body), decoded.sessionType,
                                          decoded.userId, decoded.sessionNumber, decoded.access));
  EXPECT_FALSE(ok);
  EXPECT_EQ(decoded.userId, -1);
  // modCalendar is ordinal 4, the only item present before the call, so nothing was appended.
  EXPECT_EQ(OrdinalsOf(decoded.access), std::vector<int>{4});
}

// "5" is one past the last kind. "FFFFFF80" reads as 0x80FFFFFF, and the session's "FFFFFFFF" as
// 0xFFFFFFFF, both above 2147483647. "G" and the lower-case "f" are not accepted hexadecimal
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignedButMalformed,
    ::testing::Values(MalformedCase{"SessionDigitFive", "5FEFFFF7FFFFFFF7F0000000000000"},
                      MalformedCase{"SessionNotADigit", "xFEFFFF7FFFFFFF7F0000000000000"},
                      MalformedCase{"UserIdAboveMaximum", "1FFFFFF80FFFFFF7F0000000000000"},
                      MalformedCase{"SessionAboveMaximum", "1FEFFFF7FFFFFFFFF0000000000000"},
                      MalformedCase{"FieldNotHex", "1FEFFFG7FFFFFFF7F0000000000000"},
                      MalformedCase{"FieldLowerCase", "1FEFFFF7FfFFFFF7F0000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionToken, DecodingAppendsToTheAccessAlreadyHeld) {
  const auto token = BuildSessionToken(kKey, TSessionType::stWeb, 3, 4, *AccessOf({5, 6}));
  Decoded decoded;
  decoded.access.AddItem(TModuleCode::modAdmin);
  ASSERT_TRUE(DecodeSessionToken(kKey, token, decoded.sessionType, decoded.userId,
                                 decoded.sessionNumber, decoded.access));
  // modAdmin is ordinal 0 and stays first, ahead of the decoded 5 and 6.
  EXPECT_EQ(OrdinalsOf(decoded.access), (std::vector<int>{0, 5, 6}));
}

TEST(SessionToken, NegativeIdsCannotBeWritten) {
  EXPECT_THROW(BuildSessionToken(kKey, TSessionType::stWeb, -1, 0, *AccessOf({})),
               std::out_of_range);
  // A negative value for either field is refused, since the layout cannot hold it.
  EXPECT_THROW(BuildSessionToken(kKey, TSessionType::stWeb, 0, -5, *AccessOf({})),
               std::out_of_range);
}

TEST(SessionToken, SessionColumns) {
  EXPECT_EQ(SessionColumnName(TSessionType::stWeb), "WebSession");
  EXPECT_EQ(SessionColumnName(TSessionType::stWindows), "WinSession");
  EXPECT_EQ(SessionColumnName(TSessionType::stSOAP), "SOAPSession");
  // stMonitor has no column, so its name is empty.
  EXPECT_EQ(SessionColumnName(TSessionType::stMonitor), "");
  EXPECT_EQ(SessionColumnName(TSessionType::stMonitorGUI), "MonitorSession");
}

TEST(SessionToken, SessionNumbersAreNonNegativeAndVary) {
  std::vector<std::int32_t> numbers;
  for (int i = 0; i < 8; ++i) numbers.push_back(NewSessionNumber());
  for (const auto number : numbers) EXPECT_GE(number, 0);
  // Eight draws from the random generator must all be non-negative, and the first and last must
  // differ.
  EXPECT_NE(numbers.front(), numbers.back());
}

}  // namespace
}  // namespace vex
