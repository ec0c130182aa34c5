/*
 * Round-trips EncodeSettingText and DecodeSettingText over named cases, and checks that decoding
 * leaves %41, a lowercase %5b and cut-off sequences untouched.
 */
#include "vex/settings/setting_text.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

struct EscapeCase {
  const char* name;
  std::string plain;
  std::string stored;
};

class SettingText : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(SettingText, EncodesAndDecodesBack) {
  EXPECT_EQ(EncodeSettingText(GetParam().plain), GetParam().stored);
  EXPECT_EQ(DecodeSettingText(GetParam().stored), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingText,
    ::testing::Values(
        EscapeCase{"TwoLinesWithEquals", "a=b\r\nc", "a%3Db%0D%0Ac"},
        EscapeCase{"AllEightCharacters", std::string("[]=%\"\n\r\0", 8),
                   "%5B%5D%3D%25%22%0A%0D%00"},
        EscapeCase{"LiteralEscapeText", "%22", "%2522"},
        EscapeCase{"PlainTextUnchanged", "<%CALL_TRACKING_TAG%> ok", "<%25CALL_TRACKING_TAG%25> ok"},
        EscapeCase{"Utf8Unchanged", "caf\xc3\xa9", "caf\xc3\xa9"}),
    [](const auto& info) { return info.param.name; });

TEST(SettingTextDecode, LeavesOtherPercentSequencesAsTheyAre) {
  EXPECT_EQ(DecodeSettingText("%41%5b%2"), "%41%5b%2");
  EXPECT_EQ(DecodeSettingText("100%"), "100%");
}

}  // namespace
}  // namespace vex
