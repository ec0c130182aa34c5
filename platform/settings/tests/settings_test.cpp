/*
 * Tests ProgramSettings' reads and writes of settings.ini in the working folder: defaults when the
 * file or the key is absent, key lookup that ignores case, the file's exact text after writes, and
 * how hand-written integers and bools are parsed.
 */
#include "vex/settings/settings.h"

#include <gtest/gtest.h>

#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

class Settings : public testing::WorkingFolderTest {};

TEST_F(Settings, MissingFileOrKeyGivesTheDefault) {
  EXPECT_EQ(ProgramSettings().ReadString("DB Type", "MSSQL"), "MSSQL");
  EXPECT_EQ(ProgramSettings().ReadInteger("SMTP Port", 25), 25);
  EXPECT_TRUE(ProgramSettings().ReadBool("Wrap Text", true));
}

TEST_F(Settings, WrittenValuesReadBackThroughTheWorkingFolder) {
  ProgramSettings().WriteString("SMTP Server", "mail.example.org");
  ProgramSettings().WriteInteger("Line Length", -70);
  ProgramSettings().WriteBool("Check Mail", true);
  // The key is looked up in a different case from the one written, and the value is still found.
  EXPECT_EQ(ProgramSettings().ReadString("smtp server", ""), "mail.example.org");
  EXPECT_EQ(ProgramSettings().ReadInteger("Line Length", 0), -70);
  EXPECT_TRUE(ProgramSettings().ReadBool("Check Mail", false));
  // Keys keep their written case and insertion order under one [Settings] section, and true is
  // stored as 1.
  EXPECT_EQ(folder_.ReadFile("settings.ini"),
            "[Settings]\nSMTP Server=mail.example.org\nLine Length=-70\nCheck Mail=1\n");
}

struct IntegerCase {
  const char* name;
  const char* stored;
  int expected;  // with the default 7
};

class SettingInteger : public testing::WorkingFolderTest,
                       public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(SettingInteger, ParsesOrFallsBack) {
  // The whole file is rewritten for each case, so only key N is present.
  folder_.WriteFile("settings.ini", std::string("[Settings]\nN=") + GetParam().stored + "\n");
  EXPECT_EQ(ProgramSettings().ReadInteger("N", 7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingInteger,
                         ::testing::Values(IntegerCase{"Decimal", "110", 110},
                                           IntegerCase{"Negative", "-5", -5},
                                           IntegerCase{"Hexadecimal", "0x1F", 31},
                                           IntegerCase{"HexPattern", "0xFFFFFFFF", -1},
                                           IntegerCase{"Empty", "", 7},
                                           IntegerCase{"Word", "yes", 7},
                                           IntegerCase{"TrailingText", "12abc", 7},
                                           IntegerCase{"Fraction", "3.5", 7},
                                           IntegerCase{"BareHexPrefix", "0x", 7},
                                           IntegerCase{"TooLarge", "2147483648", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoolCase {
  const char* name;
  const char* stored;
  // What ReadBool answers for `stored` when the default is false.
  bool withFalseDefault;
};

class SettingBool : public testing::WorkingFolderTest,
                    public ::testing::WithParamInterface<BoolCase> {};

TEST_P(SettingBool, AnyIntegerButZeroIsTrue) {
  folder_.WriteFile("settings.ini", std::string("[Settings]\nCheck Mail=") +
                                        GetParam().stored + "\n");
  // With the default false, words read the same as 0, while any nonzero integer, such as 2, reads
  // as true; yes and true fall back to the default.
  EXPECT_EQ(ProgramSettings().ReadBool("Check Mail", false), GetParam().withFalseDefault);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingBool,
                         ::testing::Values(BoolCase{"One", "1", true}, BoolCase{"Zero", "0", false},
                                           BoolCase{"Two", "2", true},
                                           BoolCase{"Yes", "yes", false},
                                           BoolCase{"True", "true", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
