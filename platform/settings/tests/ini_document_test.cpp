/*
 * Tests IniDocument: Parse reads text, Value finds a section and key without regard to case,
 * SetValue replaces or adds one line, and Text writes the document back with "\n" line ends. The
 * tests check that untouched lines survive an edit, that written values survive Text then Parse,
 * and that input one line cannot hold is refused.
 */
#include "vex/settings/ini_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vex {
namespace {

// The text has CRLF line ends, both comment styles, a padded key and value, and a quoted value;
// "Key" appears only under [Other].
constexpr const char* kFile =
    "; written by hand\r\n"
    "[Paths]\r\n"
    "Working=/srv/other\r\n"
    "\r\n"
    "[settings]\r\n"
    "  SMTP Port =  2525  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "# Commented=1\r\n"
    "[Other]\r\n"
    "Key=other\r\n";

TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCase) {
  const auto document = IniDocument::Parse(kFile);
  EXPECT_EQ(document.Value("SETTINGS", "smtp port"), "2525");
  EXPECT_EQ(document.Value("paths", "WORKING"), "/srv/other");
  EXPECT_EQ(document.Value("Settings", "Quoted"), "  padded  ");
  EXPECT_EQ(document.Value("Settings", "Commented"), std::nullopt);
  // "Key" is only under [Other], so a section's keys end at the next header.
  EXPECT_EQ(document.Value("Settings", "Key"), std::nullopt);
  EXPECT_EQ(document.Value("Missing", "Key"), std::nullopt);
}

TEST(IniDocument, ReplacingAValueKeepsEveryOtherLine) {
  auto document = IniDocument::Parse(kFile);
  document.SetValue("Settings", "smtp port", "25");
  // The replaced line takes the caller's spelling of the key with no padding; every other line
  // keeps its text, minus the "\r".
  EXPECT_EQ(document.Text(),
            "; written by hand\n[Paths]\nWorking=/srv/other\n\n[settings]\nsmtp port=25\n"
            "Quoted=\"  padded  \"\n# Commented=1\n[Other]\nKey=other\n");
}

TEST(IniDocument, NewKeyGoesToTheEndOfItsSectionAndNewSectionToTheEnd) {
  auto document = IniDocument::Parse("[A]\nx=1\n\n[B]\ny=2\n");
  document.SetValue("a", "z", "3");
  document.SetValue("C", "w", "4");
  // A new key goes after the section's last key but before its trailing blank line; a new section
  // goes at the end, after a blank line.
  EXPECT_EQ(document.Text(), "[A]\nx=1\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n");
}

TEST(IniDocument, ValuesThatTrimmingOrQuotesWouldChangeReadBackUnchanged) {
  IniDocument document;
  for (const std::string value : {" lead", "trail\t", "\"quoted\"", "a=b", "\"", ""}) {
    document.SetValue("S", "k", value);
    EXPECT_EQ(IniDocument::Parse(document.Text()).Value("S", "k"), value) << value;
  }
}

TEST(IniDocument, RefusesWhatOneIniLineCannotHold) {
  IniDocument document;
  EXPECT_THROW(document.SetValue("S", "k", "two\nlines"), std::invalid_argument);
  EXPECT_THROW(document.SetValue("S", "k", std::string("nul\0", 4)), std::invalid_argument);
  EXPECT_THROW(document.SetValue("S", "a=b", "v"), std::invalid_argument);
  EXPECT_THROW(document.SetValue("S", " k", "v"), std::invalid_argument);
  EXPECT_THROW(document.SetValue("S", "", "v"), std::invalid_argument);
  EXPECT_THROW(document.SetValue("S]", "k", "v"), std::invalid_argument);
  // A refused call adds nothing, not even the section's header.
  EXPECT_EQ(document.Text(), "");
}

}  // namespace
}  // namespace vex
