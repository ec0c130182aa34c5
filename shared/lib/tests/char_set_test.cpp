/*
 * Checks ParseCharSet, which turns bracket-set text into a 256-bit CharSet. Rows compare the
 * members, listed in code order, with the expected text. A leading caret complements the set. A
 * falling range and a trailing backslash throw ScanError, and the message repeats the set text.
 */
#include "vex/lib/char_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

// Lists members in ascending code order, so each expected string must be sorted, as "-]x" is.
std::string Members(const CharSet& set) {
  std::string members;
  for (unsigned code = 0; code < 256; ++code) {
    if (set.test(code)) members += static_cast<char>(code);
  }
  return members;
}

struct SetCase {
  const char* name;
  const char* text;
  const char* members;
};

class ParseCharSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ParseCharSetTest, HoldsTheNamedCharacters) { EXPECT_EQ(Members(ParseCharSet(GetParam().text)), GetParam().members); }

INSTANTIATE_TEST_SUITE_P(Cases, ParseCharSetTest,
                         ::testing::Values(SetCase{"Range", "a-c", "abc"}, SetCase{"TrailingHyphen", "a-", "-a"},
                                         SetCase{"LeadingHyphen", "-a", "-a"}, SetCase{"Escapes", "\\]\\-x", "-]x"},
                                         SetCase{"EscapedRangeEnd", "0-\\9", "0123456789"},
                                         SetCase{"Mixed", "xa-b0", "0abx"}, SetCase{"Empty", "", ""}),
                         CaseName());

TEST(ParseCharSet, CaretTakesEverythingButTheNamed) {
  const CharSet set = ParseCharSet("^a-c");
  // Complementing three letters leaves 256 minus 3 members, including code 0.
  EXPECT_EQ(set.count(), 253u);
  EXPECT_FALSE(set.test('b'));
  EXPECT_TRUE(set.test('d'));
  EXPECT_TRUE(set.test(0));
}

TEST(ParseCharSet, BadSetsRaiseWithTheirText) {
  EXPECT_THAT([] { ParseCharSet("c-a"); }, ::testing::ThrowsMessage<ScanError>(::testing::StrEq("BAD SET : c-a")));
  EXPECT_THAT([] { ParseCharSet("ab\\"); }, ::testing::ThrowsMessage<ScanError>(::testing::StrEq("BAD SET : ab\\")));
}

}  // namespace
}  // namespace vex::lib
