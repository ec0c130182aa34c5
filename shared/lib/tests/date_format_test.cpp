/*
 * Checks FormatDateTime patterns against fixed instants. Tokens are yyyy, mm, dd, hh, nn, ss, zzz
 * and their short forms, plus ampm and am/pm and quoted literals, with letters in either case.
 * Also checks FormatVarDateTime on null, and FormatListDate, which shows the time for the
 * reference day and the date otherwise.
 */
#include "vex/lib/date_format.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

// 2004-11-26 13:05:09.007
const DateTime kAfternoon = EncodeDateTime({2004, 11, 26, 13, 5, 9, 7});
// Has a single-digit hour, minute and second, so the short tokens show no padding.
const DateTime kMorning = EncodeDateTime({2004, 11, 26, 9, 5, 3});

struct PatternCase {
  const char* name;
  const char* pattern;
  DateTime value;
  const char* expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatDateTimeTest, Formats) {
  EXPECT_EQ(FormatDateTime(GetParam().pattern, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTimeTest,
    ::testing::Values(PatternCase{"Full", "yyyy-mm-dd hh:nn:ss", kAfternoon, "2004-11-26 13:05:09"},
                    PatternCase{"TwelveHour", "hh:nn ampm", kAfternoon, "01:05 PM"},
                    PatternCase{"Morning", "yyyy-mm-dd hh:nn am/pm", kMorning, "2004-11-26 09:05 AM"},
                    PatternCase{"Noon", "h:nn ampm", EncodeDateTime({2004, 11, 26, 12, 0, 0}), "12:00 PM"},
                    PatternCase{"Midnight", "h:nn ampm", EncodeDateTime({2004, 11, 26}), "12:00 AM"},
                    PatternCase{"ShortParts", "d/m/yy h:n:s", kMorning, "26/11/04 9:5:3"},
                    PatternCase{"Milliseconds", "ss.zzz", kAfternoon, "09.007"},
                    PatternCase{"QuotedText", "'day' dd \"of\" mm", kAfternoon, "day 26 of 11"},
                    PatternCase{"UpperCase", "YYYY-MM-DD", kAfternoon, "2004-11-26"}),
    CaseName());

TEST(FormatVarDateTime, NullGivesEmptyText) {
  EXPECT_EQ(FormatVarDateTime(Variant(), "yyyy"), "");
  // A Variant holding a DateTime formats the same way FormatDateTime would.
  EXPECT_EQ(FormatVarDateTime(Variant(kAfternoon), "yyyy-mm-dd"), "2004-11-26");
}

TEST(FormatListDate, TodayShowsTheTimeOtherDaysTheDate) {
  const Variant reference(EncodeDateTime({2004, 11, 26, 18, 0, 0}));
  // Same calendar day as the reference, so only the time shows, in 12-hour form.
  EXPECT_EQ(FormatListDate(Variant(EncodeDateTime({2004, 11, 26, 13, 30, 0})), reference, 0), "01:30 PM");
  EXPECT_EQ(FormatListDate(Variant(EncodeDateTime({2004, 11, 25, 13, 30, 0})), reference, 0), "2004-11-25");
  // A null value gives empty text.
  EXPECT_EQ(FormatListDate(Variant(), reference, 0), "");
}

TEST(FormatListDate, LocaleOptionUsesTheCLibraryForms) {
  // Under the "C" locale the date form is mm/dd/yy and the time form hh:mm:ss.
  const Variant reference(EncodeDateTime({2004, 11, 26, 18, 0, 0}));
  // With kListDateLocale, the forms come from the C library's locale.
  EXPECT_EQ(FormatListDate(Variant(EncodeDateTime({2004, 11, 26, 13, 30, 0})), reference, kListDateLocale),
            "13:30:00");
  EXPECT_EQ(FormatListDate(Variant(EncodeDateTime({2004, 11, 25, 13, 30, 0})), reference, kListDateLocale),
            "11/25/04");
}

}  // namespace
}  // namespace vex::lib
