// Date-times as they travel: OLE Automation dates, days since 1899-12-30 with the time of day as
// the fraction. Before that day the integral part counts back and the fraction still counts
// forward from midnight (-1.25 is 1899-12-29 06:00). The database holds timestamp(3), so values
// are rounded to the millisecond.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace vex::data {

struct OleDate {
  double days = 0.0;
  auto operator<=>(const OleDate&) const = default;
};

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool operator==(const DateTimeParts&) const = default;
};

// Years 1 to 9999; raises DataError for a part out of range.
OleDate EncodeOleDate(const DateTimeParts& parts);
// Raises DataError for a value outside years 1 to 9999 or not finite.
DateTimeParts DecodeOleDate(OleDate value);

// "yyyy-mm-dd hh:nn:ss.zzz", the form PostgreSQL reads as a timestamp.
std::string FormatTimestamp(OleDate value);
// PostgreSQL's ISO output: "yyyy-mm-dd hh:nn:ss" with up to six fraction digits.
OleDate ParseTimestamp(std::string_view text);

}  // namespace vex::data
