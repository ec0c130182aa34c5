/*
 * Date-times are day counts from 1899-12-30 with the time of day as the fraction, converted to and
 * from calendar parts through std::chrono. Before that day the value is negative and its fraction
 * still adds time, counting away from zero, so encoding subtracts the time and decoding takes the
 * absolute fraction. The time-of-day helpers compare these fractions with a one-millisecond
 * tolerance.
 */
#include "vex/lib/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

using namespace std::chrono;

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr double kOneMillisecond = 1.0 / kMsPerDay;
// Days from 1899-12-30 to 1970-01-01.
constexpr int kUnixEpochOffset = 25569;

year_month_day CivilDate(int year, int month, int day) {
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
}

bool SameTimeOfDay(DateTime time1, DateTime time2) {
  // Times less than a millisecond apart count as the same, which absorbs floating-point noise in
  // the fractions.
  return std::fabs(TimeOfDay(time1) - TimeOfDay(time2)) < kOneMillisecond;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The range tests run before chrono's ok(), which then refuses days that the month lacks, such
  // as February 30 or February 29 outside leap years.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         CivilDate(year, month, day).ok();
}

DateTime EncodeDateTime(const DateTimeParts& p) {
  if (!IsValidDate(p.year, p.month, p.day)) throw ConversionError("Invalid argument to date encode");
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 ||
      p.millisecond < 0 || p.millisecond > 999) {
    throw ConversionError("Invalid argument to time encode");
  }
  // Example: 1970-01-01 is day 0 of sys_days, so it encodes as 25569; noon adds 0.5.
  const double date = (sys_days{CivilDate(p.year, p.month, p.day)}.time_since_epoch().count() + kUnixEpochOffset);
  const double time =
      static_cast<double>(((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond) / kMsPerDay;
  // Example: 1899-12-29 06:00 has date -1 and time 0.25, giving -1.25.
  return {date >= 0 ? date + time : date - time};
}

DateTimeParts DecodeDateTime(DateTime value) {
  // trunc goes toward zero, so -1.25 gives day -1 and a fraction of 0.25, that is 06:00.
  auto days = static_cast<std::int64_t>(std::trunc(value.value));
  auto ms = std::llround(std::fabs(value.value - static_cast<double>(days)) * kMsPerDay);
  // Rounding can reach a whole day, for example a fraction of 0.9999999 rounds to 86,400,000 ms;
  // that is carried into the day count.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    ++days;
  }
  const year_month_day date{sys_days{std::chrono::days{days - kUnixEpochOffset}}};
  DateTimeParts parts;
  parts.year = static_cast<int>(date.year());
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.hour = static_cast<int>(ms / 3'600'000);
  parts.minute = static_cast<int>(ms / 60'000 % 60);
  parts.second = static_cast<int>(ms / 1000 % 60);
  parts.millisecond = static_cast<int>(ms % 1000);
  return parts;
}

double TimeOfDay(DateTime value) { return std::fabs(value.value - std::trunc(value.value)); }

double LaterTimeOfDay(DateTime time1, DateTime time2) {
  // When the two times are within a millisecond of each other, the second one's time is returned.
  return !SameTimeOfDay(time1, time2) && TimeOfDay(time1) > TimeOfDay(time2) ? TimeOfDay(time1) : TimeOfDay(time2);
}

double EarlierTimeOfDay(DateTime time1, DateTime time2) {
  return !SameTimeOfDay(time1, time2) && TimeOfDay(time1) < TimeOfDay(time2) ? TimeOfDay(time1) : TimeOfDay(time2);
}

}  // namespace vex::lib
