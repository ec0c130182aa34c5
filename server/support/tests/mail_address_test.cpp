#include "server/support/mail_address.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vex {
namespace {

struct AddressCase {
  const char* name;
  const char* text;
  const char* address;
  const char* displayName;
};

class MailAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MailAddress, SplitsAddressAndName) {
  EXPECT_EQ(ExtractEmailAddress(GetParam().text), GetParam().address);
  EXPECT_EQ(ExtractEmailName(GetParam().text), GetParam().displayName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailAddress,
    ::testing::Values(
        AddressCase{"BareAddress", "user@example.org", "user@example.org", ""},
        AddressCase{"NameAndAngleAddress", "John Smith <john@example.com>", "john@example.com",
                    "John Smith"},
        AddressCase{"QuotedNameWithComma", "\"Smith, John\" <john@example.com>",
                    "john@example.com", "Smith, John"},
        AddressCase{"EncodedName", "=?UTF-8?B?Sm9zw6k=?= <jose@example.com>", "jose@example.com",
                    "Jos\xc3\xa9"},
        AddressCase{"BlanksAround", "   <a@example.com>  ", "a@example.com", ""},
        AddressCase{"FirstOfTwo", "A <a@example.com>, B <b@example.com>", "a@example.com", "A"},
        AddressCase{"FirstMemberOfGroup", "Team: x@example.com, y@example.com;", "x@example.com",
                    ""},
        AddressCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The words of address headers that name an address, however they are laid out: a comment or a
// name around one is not part of it, a name that holds an address names it too.
TEST(AddressWords, AreTheWordsHoldingAnAtSign) {
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(AddressWords("vb@example.org (Victim B)"), Words{"vb@example.org"});
  EXPECT_EQ(AddressWords("\"Mallory, M.\" <MALLORY@example.org>;boss@example.com,\r\n\tTeam: x@example.com;"),
            (Words{"MALLORY@example.org", "boss@example.com", "x@example.com"}));
  EXPECT_EQ(AddressWords("\"vb@example.org\" <att@example.org>"), (Words{"vb@example.org", "att@example.org"}));
  EXPECT_EQ(AddressWords("Victim B, no address"), Words{});
}

}  // namespace
}  // namespace vex
