/*
 * Tests ParseDateTimeByFormat, which reads numbers at the positions the format gives and encodes
 * them as a DateTime. Rows compare the result with EncodeDateTime of the expected parts. Empty
 * text, non-digits, signs and out-of-range dates or hours throw ConversionError.
 */
#include "vex/lib/date_format.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

struct DateCase {
  const char* name;
  const char* text;
  const char* format;
  DateTimeParts expected;
};

class DateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateText, ReadsThePartsAtTheFormatsPositions) {
  const auto expected = EncodeDateTime(GetParam().expected);
  // Both sides are encoded DateTimes, so equality means the same instant.
  EXPECT_EQ(ParseDateTimeByFormat(GetParam().text, GetParam().format), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateText,
    ::testing::Values(
        DateCase{"SettingForm", "2004-11-26 13:05", "yyyy-mm-dd hh:nn", {2004, 11, 26, 13, 5}},
        DateCase{"DateOnlyLeavesTimeZero", "2004-11-26", "yyyy-mm-dd hh:nn", {2004, 11, 26, 0, 0}},
        DateCase{"CutHourTakesWhatIsThere", "2004-11-26 7", "yyyy-mm-dd hh:nn", {2004, 11, 26, 7, 0}},
        DateCase{"SecondsIgnored", "2004-11-26 13:05:59", "yyyy-mm-dd hh:nn", {2004, 11, 26, 13, 5}},
        DateCase{"OtherOrder", "26/11/2004", "dd/mm/yyyy", {2004, 11, 26, 0, 0}}),
    CaseName());

struct BadDateCase {
  const char* name;
  const char* text;
};

class BadDateText : public ::testing::TestWithParam<BadDateCase> {};

TEST_P(BadDateText, RaisesAConversionError) {
  EXPECT_THROW(ParseDateTimeByFormat(GetParam().text, "yyyy-mm-dd hh:nn"), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDateText,
                         ::testing::Values(BadDateCase{"Empty", ""},
                                           BadDateCase{"Letters", "2004-1x-26 13:05"},
                                           BadDateCase{"Month13", "2004-13-01 00:00"},
                                           BadDateCase{"February30", "2004-02-30 00:00"},
                                           BadDateCase{"Hour24", "2004-11-26 24:00"},
                                           BadDateCase{"SignedPart", "2004-+1-26 13:05"}),
                         CaseName());

}  // namespace
}  // namespace vex::lib
