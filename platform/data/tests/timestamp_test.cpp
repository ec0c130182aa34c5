/*
 * Checks conversion both ways between day counts since 1899-12-30 and text of the form YYYY-MM-DD
 * hh:mm:ss.fff. It also checks the rounding of extra precision and the refusal of text or values
 * outside the calendar.
 */
#include <gtest/gtest.h>

#include "vex/data/errors.h"
#include "vex/data/timestamp.h"

namespace vex::data {
namespace {

struct DateCase {
  std::string name;
  double days = 0;
  std::string text;
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

class TimestampTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(TimestampTest, TextAndDaysMatchBothWays) {
  const DateCase& c = GetParam();
  EXPECT_EQ(FormatTimestamp(lib::DateTime{c.days}), c.text);
  EXPECT_NEAR(ParseTimestamp(c.text).value, c.days, 1e-9);
}

// 47109.123 seconds is 13 h 5 min 9.123 s, taken as a fraction of an 86400-second day.
INSTANTIATE_TEST_SUITE_P(
    Dates, TimestampTest,
    ::testing::Values(DateCase{"Epoch", 0.0, "1899-12-30 00:00:00.000"},
                      DateCase{"NoonOfEpoch", 0.5, "1899-12-30 12:00:00.000"},
                      // Before the epoch the fraction still counts forward from midnight.
                      DateCase{"DayBeforeEpochSixAm", -1.25, "1899-12-29 06:00:00.000"},
                      DateCase{"LeapDay", 36585.0, "2000-02-29 00:00:00.000"},
                      DateCase{"WithMilliseconds", 38317.0 + 47109.123 / 86400, "2004-11-26 13:05:09.123"},
                      DateCase{"LastMillisecondOfDay", 38317.0 + 86399.999 / 86400, "2004-11-26 23:59:59.999"}),
    [](const auto& info) { return info.param.name; });

// Parsing rounds .9996 s up to 1000 ms, which carries into the next day instead of being cut to
// .999.
TEST(TimestampParse, RoundsMicrosecondsIntoTheNextDay) {
  EXPECT_EQ(FormatTimestamp(ParseTimestamp("2004-11-26 23:59:59.9996")), "2004-11-27 00:00:00.000");
}

TEST(TimestampParse, RefusesWhatIsNotAnIsoTimestamp) {
  // Each fails for its own reason: a special word, month 13, a day February lacks, no time, a dot
  // without digits, and an era suffix.
  for (const char* text : {"infinity", "2004-13-01 00:00:00", "2004-02-30 00:00:00",
                           "2004-11-26", "2004-11-26 10:00:00.", "2004-11-26 10:00:00 BC"}) {
    EXPECT_THROW(ParseTimestamp(text), DataError) << text;
  }
}

TEST(TimestampFormat, RefusesValuesOutsideTheCalendar) {
  EXPECT_THROW(FormatTimestamp(lib::DateTime{1e12}), DataError);
  EXPECT_THROW(FormatTimestamp(lib::DateTime{std::numeric_limits<double>::quiet_NaN()}), DataError);
}

}  // namespace
}  // namespace vex::data
