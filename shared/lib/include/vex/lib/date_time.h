// Date-times as the system carries them: OLE Automation dates, days since 1899-12-30 with the time
// of day as the fraction. Before the epoch the integral part counts days back and the fraction
// still counts forward from midnight (-1.25 is 1899-12-29 06:00).
#pragma once

namespace vex::lib {

struct DateTime {
  double value = 0.0;
  bool operator==(const DateTime&) const = default;
};

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Years 1 to 9999, months 1 to 12, the day within its month.
bool IsValidDate(int year, int month, int day);

// Raises ConversionError for a date or time of day out of range.
DateTime EncodeDateTime(const DateTimeParts& parts);

// Rounded to the millisecond; a time that rounds up to midnight moves to the next day.
DateTimeParts DecodeDateTime(DateTime value);

// The time-of-day fraction, always from 0 up to 1.
double TimeOfDay(DateTime value);

// Compare only the times of day; times less than one millisecond apart count as equal, in which
// case both answer the time of day of the second argument.
double LaterTimeOfDay(DateTime time1, DateTime time2);
double EarlierTimeOfDay(DateTime time1, DateTime time2);

}  // namespace vex::lib
