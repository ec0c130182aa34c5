// Text as the wire carries it: what is well-formed UTF-8 without NUL, and cuts that count whole
// characters whatever the bytes.
#include "platform/rpc/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vex::rpc::testing {
namespace {

using namespace std::string_literals;

struct TextCase {
  const char* name;
  std::string text;
  std::string why_not;  // empty: text
};

class WireText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WireText, IsTextOrSaysWhichByteIsNot) { EXPECT_EQ(WhyNotText(GetParam().text), GetParam().why_not); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WireText,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"Ascii", "Editor 2.1", ""},
                      TextCase{"EveryWellFormedLength", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", ""},
                      TextCase{"LoneContinuationByte", "\x80", "byte 1 (0x80) is not UTF-8"},
                      TextCase{"Latin1Byte", "Caf\xE9 Bar", "byte 4 (0xE9) is not UTF-8"},
                      TextCase{"Nul", "a\0b"s, "byte 2 is a NUL"},
                      TextCase{"TruncatedAtTheEnd", "ab\xE2\x82", "byte 3 (0xE2) is not UTF-8"},
                      TextCase{"OverlongForm", "\xC0\xAF", "byte 1 (0xC0) is not UTF-8"},
                      TextCase{"Surrogate", "\xED\xA0\x80", "byte 1 (0xED) is not UTF-8"},
                      TextCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", "byte 1 (0xF4) is not UTF-8"},
                      TextCase{"FirstFaultAfterGoodCharacters", "\xC3\xA9x\xFF\x80", "byte 4 (0xFF) is not UTF-8"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A byte that starts no character counts as one, so that a cut of 40 characters keeps at most 160
// bytes, whatever was sent.
TEST(WireTextCut, CountsWholeCharactersAndBoundsTheBytes) {
  EXPECT_EQ(FirstCharactersSize("abcdef", 4), 4u);
  EXPECT_EQ(FirstCharactersSize("\xC3\xA9\xC3\xA9\xC3\xA9", 2), 4u);
  EXPECT_EQ(FirstCharactersSize("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1), 4u);
  EXPECT_EQ(FirstCharactersSize("ab", 255), 2u);
  EXPECT_EQ(FirstCharactersSize(std::string(1'000'000, '\x80'), 40), 40u);
  const std::string cut_short = std::string("\xE2\x82") + "abc";
  EXPECT_EQ(FirstCharactersSize(cut_short, 2), 2u) << "a character cut short is its bytes, one by one";
  std::string fours;
  for (int i = 0; i < 100; ++i) fours += "\xF0\x9F\x98\x80";
  EXPECT_EQ(FirstCharactersSize(fours, 40), 160u);
}

}  // namespace
}  // namespace vex::rpc::testing
