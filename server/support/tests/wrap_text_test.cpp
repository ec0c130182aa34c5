/*
 * Tests WrapMessageText with a line feed as the break string and the mail sender's break
 * characters. A table of texts gives each one's expected wrapping, and a longer text must come out
 * with every line within the limit and with line feeds as the only change.
 */
#include "server/support/wrap_text.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

// As the mail sender calls it: a line feed, and tab, blank, "-" and ".".
constexpr std::string_view kBreakChars = "\t -.";

// Each word is nine letters and a blank, which is ten columns, so the k-th blank falls at column
// 10k. With a limit of 70, the seventh blank at column 70 is the last break that fits.
std::string Words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "abcdefghi ";
  return text;
}

struct WrapCase {
  const char* name;
  std::string text;
  int maxCol;
  std::string expected;
};

class WrapMessageTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapMessageTextTest, Wraps) {
  EXPECT_EQ(WrapMessageText(GetParam().text, "\n", kBreakChars, GetParam().maxCol),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapMessageTextTest,
    ::testing::Values(
        WrapCase{"BreaksAfterLastBlankWithinTheLimit", Words(10), 70,
                 Words(7) + "\n" + Words(3)},
        WrapCase{"LongWordStaysWhole", std::string(100, 'x'), 70, std::string(100, 'x')},
        WrapCase{"ExistingBreaksStartNewLines", "short\nline\r\nthird", 70,
                 "short\nline\r\nthird"},
        WrapCase{"HyphenIsABreak", "well-known-word", 6, "well-\nknown-\nword"},
        WrapCase{"ColumnsCountCharactersNotBytes", "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 8,
                 "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"},
        WrapCase{"EmptyText", "", 70, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The words are ASCII, so byte counts equal columns. The loop measures each line that ends in a
// line feed, and because the text holds none, erasing every line feed must give the text back.
TEST(WrapMessageText, EveryLineKeepsToTheLimitAndOnlyLineFeedsAreAdded) {
  const auto text = Words(40);
  auto wrapped = WrapMessageText(text, "\n", kBreakChars, 25);
  size_t start = 0;
  for (auto end = wrapped.find('\n'); end != std::string::npos;
       start = end + 1, end = wrapped.find('\n', start))
    EXPECT_LE(end - start, 25u) << wrapped.substr(start, end - start);
  EXPECT_GT(std::erase(wrapped, '\n'), 0u);
  EXPECT_EQ(wrapped, text);
}

}  // namespace
}  // namespace vex
