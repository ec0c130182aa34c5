/*
 * Converts between calendar date-times and OLE dates, which count days from kEpoch and hold the
 * time of day as a fraction. Encoding validates the parts and turns the date into a day number
 * through DaysFromCivil. Decoding rounds to the millisecond and splits the day number back with
 * CivilFromDays. ParseTimestamp and FormatTimestamp read and write the yyyy-mm-dd hh:nn:ss text
 * through these, for years 1 to 9999.
 */
#include "vex/data/ole_date.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "vex/data/errors.h"
#include "number_text.h"

namespace vex::data {

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March so that the leap day falls at the end of a year. An era of 400 years
  // is always 146097 days, which lets negative years divide the same way as positive ones.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reverses DaysFromCivil: it finds the era, the year within it and the March-based day of the
// year, then turns these back into month and day.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

OleDate FromDayAndTime(std::int64_t day, std::int64_t milliseconds) {
  const double time = static_cast<double>(milliseconds) / kMillisecondsPerDay;
  // The fraction always counts forward from midnight, even before day 0, so day -1 at 06:00 is
  // -1.25 and not -0.75; DecodeOleDate reads it back with trunc and fabs.
  return OleDate{day >= 0 ? day + time : day - time};
}

}  // namespace

OleDate EncodeOleDate(const DateTimeParts& p) {
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
      p.minute > 59 || p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999) {
    throw DataError("Invalid date-time " + std::to_string(p.year) + "-" + std::to_string(p.month) +
                    "-" + std::to_string(p.day) + " " + std::to_string(p.hour) + ":" +
                    std::to_string(p.minute) + ":" + std::to_string(p.second));
  }
  return FromDayAndTime(DaysFromCivil(p.year, p.month, p.day) - kEpoch,
                        ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + p.millisecond);
}

DateTimeParts DecodeOleDate(OleDate value) {
  // Limits of years 1 and 9999 in OLE days.
  if (!std::isfinite(value.days) || value.days < -693594.0 || value.days >= 2958466.0) {
    throw DataError("Date-time value out of range: " + FormatDouble(value.days));
  }
  const double whole = std::trunc(value.days);
  std::int64_t day = static_cast<std::int64_t>(whole);
  // Rounds the time to the nearest millisecond. A fraction within half a millisecond of the next
  // day yields a full day, which is carried into the date.
  std::int64_t ms = std::llround(std::fabs(value.days - whole) * kMillisecondsPerDay);
  if (ms == kMillisecondsPerDay) {
    ms = 0;
    ++day;
  }
  DateTimeParts p;
  CivilFromDays(day + kEpoch, p.year, p.month, p.day);
  p.millisecond = static_cast<int>(ms % 1000);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.hour = static_cast<int>(ms / 3600000);
  return p;
}

std::string FormatTimestamp(OleDate value) {
  const DateTimeParts p = DecodeOleDate(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                p.hour, p.minute, p.second, p.millisecond);
  return text;
}

OleDate ParseTimestamp(std::string_view text) {
  auto fail = [&]() -> OleDate {
    throw DataError("Cannot read \"" + std::string(text) + "\" as a date-time");
  };
  std::size_t pos = 0;
  auto number = [&](std::size_t digits, char after) {
    int value = 0;
    if (pos + digits > text.size()) fail();
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, value);
    if (ec != std::errc() || end != text.data() + pos + digits) fail();
    pos += digits;
    if (after != '\0') {
      if (pos >= text.size() || text[pos] != after) fail();
      ++pos;
    }
    return value;
  };
  DateTimeParts p;
  p.year = number(4, '-');
  p.month = number(2, '-');
  p.day = number(2, ' ');
  p.hour = number(2, ':');
  p.minute = number(2, ':');
  p.second = number(2, '\0');
  double fraction = 0.0;
  if (pos < text.size()) {
    if (text[pos] != '.') fail();
    // One to six fraction digits are read as an integer and scaled: .5 is 0.5 and .1234 is 0.1234,
    // later rounded to 500 ms and 123 ms.
    const std::size_t digits = text.size() - pos - 1;
    if (digits == 0 || digits > 6) fail();
    ++pos;
    const int micro = number(digits, '\0');
    fraction = micro / std::pow(10.0, static_cast<double>(digits));
  }
  // Called only to validate the parts. The value is rebuilt below because the rounded fraction may
  // carry into the next day, which the millisecond part cannot hold.
  EncodeOleDate(p);  // validates the calendar parts
  // Rounding to the millisecond may carry into the next day (23:59:59.9996).
  const std::int64_t day_ms =
      ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + std::llround(fraction * 1000);
  const std::int64_t day = DaysFromCivil(p.year, p.month, p.day) - kEpoch;
  return FromDayAndTime(day + day_ms / kMillisecondsPerDay, day_ms % kMillisecondsPerDay);
}

}  // namespace vex::data
