/*
 * Exercises the text helpers: word-aware searching, quoting of long values, trimming, blank
 * detection, padding, e-mail shape checks, prefix stripping and media-type extraction. Quoted and
 * PadLeft count a multi-byte UTF-8 sequence as one character, so Quoted never cuts inside one.
 */
#include "vex/lib/text.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

struct SearchCase {
  const char* name;
  const char* pattern;
  const char* text;
  std::uint8_t options;
  std::size_t expected;
};

class SearchTextTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTextTest, FindsThePosition) {
  EXPECT_EQ(SearchText(GetParam().pattern, GetParam().text, GetParam().options), GetParam().expected);
}

// Results are 1-based positions, with 0 for no match or an empty pattern. Whole-word mode rejects
// a hit that touches a word character and searches on, so "GO" in "GOTO GO" is found at 6. In
// "xabab" the hit at 2 touches x and a, and the one at 4 follows b, giving 0. Control characters
// such as line breaks count as word breaks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTextTest,
    ::testing::Values(SearchCase{"Plain", "GO", "GOTO GO", 0, 1}, SearchCase{"WholeWordSkipsGOTO", "GO", "GOTO GO", 1, 6},
                    SearchCase{"WholeWordAfterRejectedHit", "ab", "xab ab", 1, 5},
                    SearchCase{"RejectedHitRightBeforeAnother", "ab", "xabab", 1, 0},
                    SearchCase{"WholeWordAtStartAndEnd", "GO", "GO", 1, 1},
                    SearchCase{"WordBreakIsAnyControlCharacter", "GO", "x\nGO\r\n", 1, 3},
                    SearchCase{"CaseMattersWithoutOption", "go", "GO", 0, 0},
                    SearchCase{"IgnoreCase", "<body", "<HTML><BODY>", kSearchIgnoreCase, 7},
                    SearchCase{"BothOptions", "go", "x\nGo\n", kSearchIgnoreCase | kSearchWholeWords, 3},
                    SearchCase{"Absent", "z", "abc", 0, 0}, SearchCase{"EmptyPattern", "", "abc", 0, 0}),
    CaseName());

// A value is named whole while it is short, and by its first characters, never cut inside one,
// when it is long.
TEST(Text, QuotedNamesAValueByItsFirstCharacters) {
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted(std::string(kQuotedCharacters, 'x')), "\"" + std::string(kQuotedCharacters, 'x') + "\"");
  EXPECT_EQ(Quoted(std::string(std::size_t{1} << 20, 'y')), "\"" + std::string(kQuotedCharacters, 'y') + "...\"");
  std::string accents;
  // Each accented character here is two bytes, so the cut after kQuotedCharacters characters falls
  // after 2 * kQuotedCharacters bytes.
  for (std::size_t i = 0; i <= kQuotedCharacters; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(Quoted(accents), "\"" + accents.substr(0, 2 * kQuotedCharacters) + "...\"");
  EXPECT_EQ(Quoted(std::string(1'000'000, '\x80')), "\"" + std::string(kQuotedCharacters, '\x80') + "...\"")
      << "a byte that starts no character counts as one";
}

TEST(Text, TrimRemovesControlCharactersButNotUtf8) {
  // Only spaces and ASCII control characters are trimmed, so the bytes of a multi-byte character
  // survive; SameTrimmedText compares the trimmed texts without regard to case.
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
  EXPECT_TRUE(SameTrimmedText("  Hello ", "hELLO"));
  EXPECT_FALSE(SameTrimmedText("Hello", "Hell"));
}

// Blank is blank whatever white space, control or zero-width character it is made of; one
// character that shows, or a byte that is no UTF-8, makes a text no blank.
TEST(Text, IsBlankWhateverWhiteSpaceTheTextIsMadeOf) {
  for (const char* blank : {"", " ", "\t\r\n\v\f", "\x01\x1F\x7F", "\xC2\x85", "\xC2\xA0\xC2\xA0", "\xC2\xAD",
                            "\xE1\x9A\x80", "\xE2\x80\x80\xE2\x80\x8A", "\xE2\x80\x8B\xE2\x80\x8D",
                            "\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F\xE2\x81\xA0",
                            "\xE3\x80\x80", "\xE3\x85\xA4", "\xEF\xBB\xBF", " \xC2\xA0\t\xE3\x80\x80\n"}) {
    EXPECT_TRUE(IsBlank(blank)) << ::testing::PrintToString(blank);
  }
  for (const char* shown : {"a", " \xC2\xA0x", "\xC3\xA9", "\xE2\x80\x90", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
                            "\xC2", "\xE2\x80", "\xC0\xA0", "\xE0\x80\xA0", "\xED\xA0\x80", "\xFF"}) {
    EXPECT_FALSE(IsBlank(shown)) << ::testing::PrintToString(shown);
  }
}

TEST(Text, PadLeftCountsCharacters) {
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  // Text already at or past the width comes back unchanged, never cut.
  EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
  // The two-byte sequence counts as one character, so width 2 adds a single space.
  EXPECT_EQ(PadLeft("\xC3\xA9", 2, ' '), " \xC3\xA9");
}

struct EmailCase {
  const char* name;
  const char* text;
  bool expected;
};

class IsEmailAddressTest : public ::testing::TestWithParam<EmailCase> {};

TEST_P(IsEmailAddressTest, ChecksTheShape) { EXPECT_EQ(IsEmailAddress(GetParam().text), GetParam().expected); }

// Surrounding blanks are ignored, and an address needs text on both sides of the @.
INSTANTIATE_TEST_SUITE_P(Cases, IsEmailAddressTest,
                         ::testing::Values(EmailCase{"Simple", "a@b", true}, EmailCase{"Blanks", "  a@b  ", true},
                                         EmailCase{"LeadingAt", "@b", false}, EmailCase{"TrailingAt", "a@", false},
                                         EmailCase{"NoAt", "ab", false}, EmailCase{"Empty", "", false}),
                         CaseName());

TEST(Text, StripsPrefixes) {
  EXPECT_EQ(StripUNCPrefix("\\\\PC1"), "PC1");
  EXPECT_EQ(StripUNCPrefix("PC1"), "PC1");
  EXPECT_EQ(StripPrefix("abc", ""), "abc");
}

TEST(Text, MediaTypeIsCutAtTheSemicolonAnd32Characters) {
  EXPECT_EQ(GetMediaType("text/html; charset=iso-8859-1"), "text/html");
  // The 32-character cut keeps "application/vnd.a-very-long-medi": twelve characters of type and
  // slash plus twenty of the subtype.
  EXPECT_EQ(GetMediaType("application/vnd.a-very-long-media-type-name"), "application/vnd.a-very-long-medi");
}

TEST(Text, AttachmentPrefixLosesTwoParts) {
  // The first two underscore-separated parts go and later underscores stay; with one underscore
  // only the part before it goes, and with none the name is unchanged.
  EXPECT_EQ(StripAttachmentPrefix("12_34_report_v2.pdf"), "report_v2.pdf");
  EXPECT_EQ(StripAttachmentPrefix("12_report.pdf"), "report.pdf");
  EXPECT_EQ(StripAttachmentPrefix("report.pdf"), "report.pdf");
}

}  // namespace
}  // namespace vex::lib
