/*
 * Checks the text rules for database columns: StorableText puts kReplacement in place of each byte
 * PostgreSQL would refuse, IsStorable tells whether a text passes unchanged, and CutToColumn
 * shortens a text by whole characters. One table of cases drives both parameterized tests, so any
 * case added to it is checked by each.
 */
#include "server/service/core/column_text.h"

#include <gtest/gtest.h>

namespace vex::service {
namespace {

using namespace std::string_literals;

// The cases expect one copy for each bad byte, so a cut two-byte tail gives two copies and a
// four-byte sequence beyond the range gives four.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct StorableCase {
  const char* name;
  std::string text;
  std::string expected;
};

class StorableTextTest : public ::testing::TestWithParam<StorableCase> {};

TEST_P(StorableTextTest, ReplacesWhatPostgresRefuses) { EXPECT_EQ(StorableText(GetParam().text), GetParam().expected); }

TEST_P(StorableTextTest, IsStorableOnlyWhenNothingIsReplaced) {
  // IsStorable must be true exactly when the case expects its text back unchanged.
  EXPECT_EQ(IsStorable(GetParam().text), GetParam().text == GetParam().expected);
}

const std::string r(kReplacement);

INSTANTIATE_TEST_SUITE_P(
    Cases, StorableTextTest,
    ::testing::Values(StorableCase{"PlainTextStays", "Editor 2.1", "Editor 2.1"},
                      StorableCase{"EveryWellFormedLengthStays", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                   "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      StorableCase{"Latin1ByteIsReplaced", "Caf\xE9 Bar", "Caf" + r + " Bar"},
                      StorableCase{"NulIsReplaced", "a\0b"s, "a" + r + "b"},
                      StorableCase{"TruncatedCharacterAtTheEnd", "ab\xE2\x82", "ab" + r + r},
                      StorableCase{"OverlongForm", "\xC0\xAF", r + r},
                      StorableCase{"Surrogate", "\xED\xA0\x80", r + r + r},
                      StorableCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", r + r + r + r},
                      StorableCase{"LoneContinuationByte", "\x80x", r + "x"}),
    [](const ::testing::TestParamInfo<StorableCase>& info) { return std::string(info.param.name); });

// The limit counts characters: three two-byte characters cut to 2 keep 4 bytes, a limit past the
// end keeps all, and each replaced byte counts as one character, so three become two.
TEST(CutToColumnTest, CountsCharactersAndNeverSplitsOne) {
  EXPECT_EQ(CutToColumn("abcdef", 4), "abcd");
  EXPECT_EQ(CutToColumn("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(CutToColumn("ab", 255), "ab");
  EXPECT_EQ(CutToColumn(StorableText("\xFF\xFF\xFF"), 2), r + r);
}

}  // namespace
}  // namespace vex::service
