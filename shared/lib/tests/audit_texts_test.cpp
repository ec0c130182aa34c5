/*
 * Tests the audit text helpers. PackedProductCode reorders the hex digits of a braced identifier.
 * FormatInstallDate and IsDateDigits accept only valid eight-digit yyyymmdd dates. FindWmiField
 * does a case-insensitive search through a field list using a member pointer.
 */
#include "vex/lib/audit_texts.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <vector>

namespace vex::lib {
namespace {

TEST(PackedProductCode, ReversesGroupsAndSwapsPairs) {
  // The first three groups are reversed whole (12345678 becomes 87654321, ABCD becomes DCBA, EF01
  // becomes 10FE). The last two groups have each pair of digits swapped (2345 becomes 3254).
  EXPECT_EQ(PackedProductCode("{12345678-ABCD-EF01-2345-6789ABCDEF01}"), "87654321DCBA10FE32547698BADCFE10");
}

TEST(PackedProductCode, ShortTextGivesWhatIsThere) {
  // Braces are skipped and a truncated group is reversed as far as it goes; empty input gives
  // empty output.
  EXPECT_EQ(PackedProductCode("{1234"), "4321");
  EXPECT_EQ(PackedProductCode(""), "");
}

struct InstallDateCase {
  const char* name;
  const char* text;
  const char* expected;
};

class FormatInstallDateTest : public ::testing::TestWithParam<InstallDateCase> {};

TEST_P(FormatInstallDateTest, FormatsValidDatesOnly) {
  EXPECT_EQ(FormatInstallDate(GetParam().text), GetParam().expected);
  // IsDateDigits must agree with FormatInstallDate on every row: it is true exactly when the row
  // expects formatted text.
  EXPECT_EQ(IsDateDigits(GetParam().text), std::string(GetParam().expected) != "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatInstallDateTest,
                         ::testing::Values(InstallDateCase{"LeapDay", "20040229", "2004-02-29"},
                                         InstallDateCase{"NotALeapYear", "20030229", ""},
                                         InstallDateCase{"SevenDigits", "2004022", ""},
                                         InstallDateCase{"Hyphens", "2004-02-29", ""},
                                         InstallDateCase{"Month13", "20041301", ""},
                                         InstallDateCase{"YearZero", "00000101", ""},
                                         InstallDateCase{"Letters", "2004O229", ""}),
                         CaseName());

TEST(FindWmiField, FindsTheFirstFieldIgnoringCase) {
  struct Field {
    std::string name;
    int value;
  };
  const std::vector<Field> fields{{"Caption", 1}, {"DeviceID", 2}, {"deviceid", 3}};
  // The third argument selects the key member; the search matches "DeviceID" before "deviceid" and
  // returns that iterator.
  const auto found = FindWmiField(fields, "DEVICEID", &Field::name);
  ASSERT_NE(found, fields.end());
  EXPECT_EQ(found->value, 2);
  // A name that is absent returns the end iterator.
  EXPECT_EQ(FindWmiField(fields, "Size", &Field::name), fields.end());
}

}  // namespace
}  // namespace vex::lib
