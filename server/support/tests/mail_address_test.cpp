#include "server/support/mail_address.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vex
