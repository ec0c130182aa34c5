/*
 * Tests the address helpers: each AddressCase gives a header text with the address and display
 * name of its first mailbox, covering quoted and encoded names, blanks, groups and the empty text.
 * A second test checks that MailboxAddresses counts only real mailboxes, and a third that
 * FoldedAddress lowers only ASCII letters.
 */
#include "server/support/mail_address.h"

#include <gtest/gtest.h>

#include <string>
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

// The encoded name is expected back as UTF-8 bytes; FirstOfTwo and FirstMemberOfGroup show that
// only the first mailbox is read and that a group's name is no display name for its member.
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

// The mailboxes of an address header: a display name or comment is none, whatever it spells; a
// quoted local part is one address, its comma included.
TEST(MailboxAddresses, AreTheMailboxesNotTheWords) {
  using Addresses = std::vector<std::string>;
  // The comment after the address is dropped.
  EXPECT_EQ(MailboxAddresses("vb@example.org (Victim B)"), Addresses{"vb@example.org"});
  EXPECT_EQ(MailboxAddresses("\"Mallory, M.\" <MALLORY@example.org>, boss@example.com,\r\n\tTeam: x@example.com;"),
            (Addresses{"MALLORY@example.org", "boss@example.com", "x@example.com"}));
  // A quoted display name that spells an address is no mailbox; only the bracketed address counts.
  EXPECT_EQ(MailboxAddresses("\"vb@example.org\" <att@example.org>"), Addresses{"att@example.org"});
  // The quoted local part keeps its quotes and comma and stays one address beside the next one.
  EXPECT_EQ(MailboxAddresses("Doe <\"doe, j\"@example.org>, k@example.org"),
            (Addresses{"\"doe, j\"@example.org", "k@example.org"}));
  // One bare word before the brackets is a display name even when it is shaped like an address.
  EXPECT_EQ(MailboxAddresses("att@example.org <vb@example.org>"), Addresses{"vb@example.org"});
  // Words with no address give an empty list.
  EXPECT_EQ(MailboxAddresses("Victim B, no address"), Addresses{});
}

TEST(FoldedAddress, LowersOnlyAsciiLetters) {
  // The two bytes of É stay as they are while the ASCII capitals lower.
  EXPECT_EQ(FoldedAddress("Vb.\xc3\x89@Example.ORG"), "vb.\xc3\x89@example.org");
}

}  // namespace
}  // namespace vex
