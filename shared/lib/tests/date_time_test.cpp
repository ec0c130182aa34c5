/*
 * Checks the DateTime day-count encoding. The value counts days from 1899-12-30, and its fraction
 * is the time of day. Tests cover decoding to parts and encoding back, the validity rules, and
 * time-of-day comparisons that ignore the date.
 */
#include "vex/lib/date_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

// One hour and one millisecond as fractions of a day.
constexpr double kHour = 1.0 / 24;
constexpr double kMillisecond = 1.0 / 86'400'000;

struct InstantCase {
  const char* name;
  double value;
  DateTimeParts parts;
};

class DateTimeTest : public ::testing::TestWithParam<InstantCase> {};

TEST_P(DateTimeTest, DecodesAndEncodesTheSameInstant) {
  const DateTimeParts parts = DecodeDateTime({GetParam().value});
  const DateTimeParts& expected = GetParam().parts;
  EXPECT_EQ(std::tie(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second, parts.millisecond),
            std::tie(expected.year, expected.month, expected.day, expected.hour, expected.minute, expected.second,
                     expected.millisecond));
  // Encoding must come within half a millisecond of the value, the finest step parts can hold.
  EXPECT_NEAR(EncodeDateTime(expected).value, GetParam().value, kMillisecond / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateTimeTest,
                         ::testing::Values(InstantCase{"Epoch", 0, {1899, 12, 30, 0, 0, 0, 0}},
                                         InstantCase{"Afternoon", 38317 + 13 * kHour + 5.0 / 1440 + 9.0 / 86400,
                                                  {2004, 11, 26, 13, 5, 9, 0}},
                                         InstantCase{"BeforeEpochTimeCountsForward", -1.25, {1899, 12, 29, 6, 0, 0, 0}},
                                         InstantCase{"LeapDay", 36585, {2000, 2, 29, 0, 0, 0, 0}},
                                         InstantCase{"Milliseconds", 2 + 123 * kMillisecond, {1900, 1, 1, 0, 0, 0, 123}}),
                         CaseName());

TEST(DateTime, TimeRoundingUpToMidnightMovesToTheNextDay) {
  // A quarter of a millisecond before midnight rounds to 00:00 on the 31st, not to 24:00 on the
  // 30th.
  const DateTimeParts parts = DecodeDateTime({1.0 - kMillisecond / 4});
  EXPECT_EQ(std::tie(parts.day, parts.hour, parts.millisecond), std::make_tuple(31, 0, 0));
}

TEST(DateTime, RefusesInvalidDatesAndTimes) {
  // 1900 is not a leap year but 2000 is, and year 0 is refused.
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(0, 1, 1));
  EXPECT_THROW(EncodeDateTime({2001, 2, 29}), ConversionError);
  EXPECT_THROW(EncodeDateTime({2001, 1, 1, 24}), ConversionError);
}

TEST(DateTime, LaterAndEarlierCompareTimesOfDayOnly) {
  const DateTime nineOnMonday{38317 + 9 * kHour};
  const DateTime fiveOnTuesday{38318 + 17 * kHour};
  // Only the time fractions are compared, so a later date does not decide the result.
  EXPECT_NEAR(LaterTimeOfDay(nineOnMonday, fiveOnTuesday), 17 * kHour, kMillisecond);
  EXPECT_NEAR(LaterTimeOfDay(fiveOnTuesday, nineOnMonday), 17 * kHour, kMillisecond);
  EXPECT_NEAR(EarlierTimeOfDay(fiveOnTuesday, nineOnMonday), 9 * kHour, kMillisecond);
}

TEST(DateTime, TimesUnderAMillisecondApartAnswerTheSecond) {
  const DateTime first{38317 + 9 * kHour + kMillisecond / 2};
  const DateTime second{38317 + 9 * kHour};
  // When the difference is under a millisecond, LaterTimeOfDay and EarlierTimeOfDay both return
  // the second argument's time.
  EXPECT_EQ(LaterTimeOfDay(first, second), TimeOfDay(second));
  EXPECT_EQ(EarlierTimeOfDay(second, first), TimeOfDay(first));
}

}  // namespace
}  // namespace vex::lib
