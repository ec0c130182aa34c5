/*
 * Tests the round trip between 16 client-id bytes and their braced, hyphen-grouped hex text.
 * ParseClientId returns an empty optional for malformed text.
 */
#include "vex/lib/client_id_text.h"

#include <gtest/gtest.h>

namespace vex::lib {
namespace {

// The bytes print in stored order, giving 8-4-4-4-12 hex groups.
constexpr ClientIdBytes kId = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                               0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};

TEST(ClientIdText, WritesTheBracedForm) {
  EXPECT_EQ(ClientIdText(kId), "{01234567-89AB-CDEF-1032-547698BADCFE}");
}

TEST(ClientIdText, ReadsWithOrWithoutBracesInEitherCase) {
  EXPECT_EQ(ParseClientId("{01234567-89AB-CDEF-1032-547698BADCFE}"), kId);
  EXPECT_EQ(ParseClientId("01234567-89ab-cdef-1032-547698badcfe"), kId);
}

TEST(ClientIdText, RefusesOtherText) {
  // The refused inputs are: empty, empty braces, one digit short, a misplaced hyphen, an unclosed
  // brace and a non-hex digit.
  for (const char* text : {"", "{}", "01234567-89AB-CDEF-1032-547698BADCF",
                           "0123456789AB-CDEF-1032-547698BADCFE-", "{01234567-89AB-CDEF-1032-547698BADCFE",
                           "01234567-89AB-CDEF-1032-547698BADCFG"})
    EXPECT_FALSE(ParseClientId(text)) << text;
}

}  // namespace
}  // namespace vex::lib
