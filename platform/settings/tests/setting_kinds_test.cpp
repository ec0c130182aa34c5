// Date-time, ciphered and escaped settings, through the key table.
#include <gtest/gtest.h>

#include <regex>

#include "vex/settings/setting_keys.h"
#include "platform/settings/tests/temp_folder.h"
#include "vex/lib/credential_cipher.h"

namespace vex {
namespace {

// Each test gets an empty temporary folder as its working folder, so settings.ini starts out
// absent.
class SettingKinds : public testing::WorkingFolderTest {};

// Seconds default to 0, so expected values read as whole minutes.
lib::DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return lib::EncodeDateTime({year, month, day, hour, minute, second});
}

TEST_F(SettingKinds, DateTimesAreStoredToTheMinute) {
  setting::WriteSetting(ProgramSettings(), setting::kNextAlertCheck, At(2024, 2, 29, 23, 59, 40));
  // The 40 seconds are dropped, not rounded, so 23:59:40 is stored as 23:59 and stays on the leap
  // day instead of moving to 1 March.
  EXPECT_EQ(folder_.ReadFile("settings.ini"), "[Settings]\nNext Alert Check=2024-02-29 23:59\n");
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kNextAlertCheck, At(2000, 1, 1, 0, 0)),
            At(2024, 2, 29, 23, 59));
}

TEST_F(SettingKinds, MissingDateTimeGivesTheDefaultCutToTheMinute) {
  // Even a default that was never stored loses its seconds: 07:08:09 comes back as 07:08.
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kNextMailCheck, At(2024, 5, 6, 7, 8, 9)),
            At(2024, 5, 6, 7, 8));
}

TEST_F(SettingKinds, UnparsableDateTimeGivesTheDefaultUnchanged) {
  const auto fallback = At(2024, 5, 6, 7, 8, 9);
  // A word, a date that does not exist (30 February) and an empty value each give the fallback
  // with its 9 seconds kept, unlike the missing key above.
  for (const char* stored : {"tomorrow", "2024-02-30 10:00", ""}) {
    folder_.WriteFile("settings.ini", std::string("[Settings]\nNext Mail Check=") + stored + "\n");
    EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kNextMailCheck, fallback), fallback) << stored;
  }
}

TEST_F(SettingKinds, CipheredValuesAreStoredAs128HexDigitsAndReadBack) {
  setting::WriteSetting(ProgramSettings(), setting::kDbPassword, "s3cret pass");
  const auto file = folder_.ReadFile("settings.ini");
  // An 11-character password is stored as exactly 128 uppercase hex digits, and its plain text
  // appears nowhere in the file.
  EXPECT_TRUE(std::regex_match(file, std::regex("\\[Settings\\]\nDB Password=[0-9A-F]{128}\n")))
      << file;
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kDbPassword), "s3cret pass");
}

TEST_F(SettingKinds, MissingOrEmptyCipheredValueGivesTheDefaultAndAMalformedOneTheEmptyText) {
  // An absent key and an empty value give the default, but 4142ZZ, which is not hex, gives the
  // empty text instead.
  EXPECT_EQ(ProgramSettings().ReadEncrypted("SMTP Password", "fallback"), "fallback");
  folder_.WriteFile("settings.ini", "[Settings]\nSMTP Password=\nPOP Password=4142ZZ\n");
  EXPECT_EQ(ProgramSettings().ReadEncrypted("SMTP Password", "fallback"), "fallback");
  EXPECT_EQ(ProgramSettings().ReadEncrypted("POP Password", "fallback"), "");
}

TEST_F(SettingKinds, ACipheredValueThatDoesNotFitIsRefusedAndNothingIsLost) {
  setting::WriteSetting(ProgramSettings(), setting::kSmtpPassword, "kept");
  // 33 characters are already too many for the cipher, which throws CredentialError before the
  // earlier value in the file is replaced.
  EXPECT_THROW(setting::WriteSetting(ProgramSettings(), setting::kSmtpPassword, std::string(33, 'x')),
               lib::CredentialError);
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kSmtpPassword), "kept");
}

TEST_F(SettingKinds, TheCipherKeyComesFromItsSetting) {
  setting::WriteSetting(ProgramSettings(), setting::kPopPassword, "under default key");
  // After the key setting changes, the old ciphertext decrypts to something else without raising
  // an error.
  ProgramSettings().WriteString(setting::kSettingsCipherKey, "OtherKey");
  EXPECT_NE(setting::ReadSetting(ProgramSettings(), setting::kPopPassword), "under default key");
  setting::WriteSetting(ProgramSettings(), setting::kPopPassword, "under other key");
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kPopPassword), "under other key");
  // A five-character key makes reading throw, so the key is checked each time it is used.
  ProgramSettings().WriteString(setting::kSettingsCipherKey, "short");
  EXPECT_THROW(setting::ReadSetting(ProgramSettings(), setting::kPopPassword), lib::CredentialError);
}

TEST_F(SettingKinds, AutoResponseTextDefaultsToTheBanner) {
  const auto banner = setting::ReadSetting(ProgramSettings(), setting::kAutoResponseText);
  EXPECT_TRUE(banner.starts_with("********************* PLEASE DO NOT DELETE"));
  // 262 characters: 4 × 65 plus 2, the 2 being the extra newlines after the last starred line's
  // own.
  EXPECT_EQ(banner.size(), 4 * 65 + 2u);
  EXPECT_TRUE(banner.ends_with("*\n\n\n"));
}

TEST_F(SettingKinds, EscapedTextStandsOnOneLineAndReadsBackUnchanged) {
  setting::WriteSetting(ProgramSettings(), setting::kAutoResponseText, "a=b\r\nsays \"%22\"");
  // The characters =, CR, LF, a double quote and % each become %XX; the literal %22 becomes %2522,
  // so it decodes back to %22 and not to a quote.
  EXPECT_EQ(folder_.ReadFile("settings.ini"),
            "[Settings]\nAuto Response Text=a%3Db%0D%0Asays %22%2522%22\n");
  EXPECT_EQ(setting::ReadSetting(ProgramSettings(), setting::kAutoResponseText), "a=b\r\nsays \"%22\"");
}

TEST_F(SettingKinds, CheckMailWrittenAsOneReadsTrueAndHandEditedYesReadsTheDefault) {
  // A bool is stored as 1, which reads as true; yes is not an integer, so the default false is
  // read.
  setting::WriteSetting(ProgramSettings(), setting::kCheckMail, true);
  EXPECT_TRUE(setting::ReadSetting(ProgramSettings(), setting::kCheckMail));
  folder_.WriteFile("settings.ini", "[Settings]\nCheck Mail=yes\n");
  EXPECT_FALSE(setting::ReadSetting(ProgramSettings(), setting::kCheckMail));
}

}  // namespace
}  // namespace vex
