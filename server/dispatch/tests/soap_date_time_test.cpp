/*
 * Checks the SOAP text form of date-time values against the library's encoded day numbers. The
 * tests cover round trips through formatting and parsing, fraction lengths other than three
 * digits, and texts that must be refused. The value 0.0 is midnight of day zero. The value -1.25
 * is 06:00 of the day before, so the time part of a negative value counts forward from that day's
 * midnight.
 */
#include "server/dispatch/soap_date_time.h"

#include <gtest/gtest.h>

#include "vex/lib/date_time.h"

namespace vex::dispatch::soap {
namespace {

double Date(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // Returns the encoded day number, so expected values are built by the same library the parser
  // must match.
  return lib::EncodeDateTime({year, month, day, hour, minute, second, millisecond}).value;
}

struct DateCase {
  const char* text;
  double value;
};

TEST(SoapDateTime, WritesAndReadsTheSameInstant) {
  for (auto [text, value] :
       {DateCase{"1899-12-30T00:00:00.000", 0.0},
        DateCase{"2024-02-29T13:45:30.123", Date(2024, 2, 29, 13, 45, 30, 123)},
        DateCase{"1899-12-29T06:00:00.000", -1.25},
        DateCase{"9999-12-31T23:59:59.999", Date(9999, 12, 31, 23, 59, 59, 999)}}) {
    // EXPECT_EQ on doubles requires parsing to give exactly the encoded value, not merely one
    // close to it.
    EXPECT_EQ(FormatDateTime(value), text);
    EXPECT_EQ(ParseDateTime(text), value) << text;
  }
}

// A missing fraction reads as 0 ms and ".5" as 500 ms. Digits beyond the third are cut off, not
// rounded, so ".9999" stays at 999 ms instead of moving to the next second.
TEST(SoapDateTime, ReadsOtherFractionLengths) {
  EXPECT_EQ(ParseDateTime("2024-02-29T13:45:30"), Date(2024, 2, 29, 13, 45, 30, 0));
  EXPECT_EQ(ParseDateTime("2024-02-29T13:45:30.5"), Date(2024, 2, 29, 13, 45, 30, 500));
  EXPECT_EQ(ParseDateTime("2024-02-29T13:45:30.1234567"), Date(2024, 2, 29, 13, 45, 30, 123));
  EXPECT_EQ(ParseDateTime("2024-02-29T13:45:30.9999"), Date(2024, 2, 29, 13, 45, 30, 999));
}

TEST(SoapDateTime, RefusesWhatIsNoLocalDateTime) {
  // The refused texts are: the empty text, a day that does not exist (including the 29th in a
  // non-leap February), a space for the T, hour 24, a zone suffix or offset, a dot with no digits,
  // and a two-digit year.
  for (const char* text : {"", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-02-29 13:45:30",
                           "2024-02-29T24:00:00", "2024-02-29T13:45:30Z",
                           "2024-02-29T13:45:30+01:00", "2024-02-29T13:45:30.", "24-02-29T13:45:30"})
    EXPECT_FALSE(ParseDateTime(text)) << text;
}

}  // namespace
}  // namespace vex::dispatch::soap
