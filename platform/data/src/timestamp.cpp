/*
 * Converts lib::DateTime, a double of whole days plus a fraction of a day, to and from text of the
 * form YYYY-MM-DD hh:mm:ss.fff. DecodeTimestamp rejects values outside the supported years before
 * decoding, and FormatTimestamp builds on it. ParseTimestamp reads fixed-width parts, validates
 * them through lib::EncodeDateTime, and adds the rounded milliseconds to the date's midnight.
 */
#include "vex/data/timestamp.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "vex/data/errors.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
}  // namespace

lib::DateTimeParts DecodeTimestamp(lib::DateTime value) {
  // OLE days of 0001-01-01 and of 10000-01-01.
  if (!std::isfinite(value.value) || value.value < -693594.0 || value.value >= 2958466.0) {
    throw DataError("Date-time value out of range: " + lib::FormatDouble(value.value));
  }
  return lib::DecodeDateTime(value);
}

std::string FormatTimestamp(lib::DateTime value) {
  const lib::DateTimeParts p = DecodeTimestamp(value);
  char text[32];
  // The range check keeps years to four digits, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                p.hour, p.minute, p.second, p.millisecond);
  return text;
}

lib::DateTime ParseTimestamp(std::string_view text) {
  auto fail = [&] { throw DataError("Cannot read " + lib::Quoted(text) + " as a date-time"); };
  std::size_t pos = 0;
  // Reads exactly digits characters, then requires the separator after unless it is '\0'. A
  // leading minus parses but is refused by the value < 0 test.
  auto number = [&](std::size_t digits, char after) {
    int value = 0;
    if (pos + digits > text.size()) fail();
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, value);
    if (ec != std::errc() || end != text.data() + pos + digits || value < 0) fail();
    pos += digits;
    if (after != '\0') {
      if (pos >= text.size() || text[pos] != after) fail();
      ++pos;
    }
    return value;
  };
  lib::DateTimeParts p;
  p.year = number(4, '-');
  p.month = number(2, '-');
  p.day = number(2, ' ');
  p.hour = number(2, ':');
  p.minute = number(2, ':');
  p.second = number(2, '\0');
  double fraction = 0.0;
  if (pos < text.size()) {
    if (text[pos] != '.') fail();
    // One to six digits running to the end of the text: ".25" gives 25 / 100 = 0.25.
    const std::size_t digits = text.size() - pos - 1;
    if (digits == 0 || digits > 6) fail();
    ++pos;
    fraction = number(digits, '\0') / std::pow(10.0, static_cast<double>(digits));
  }
  double midnight = 0.0;
  try {
    // The first call only validates all parts, time included; the second gives the day's midnight.
    lib::EncodeDateTime(p);  // checks every part
    midnight = lib::EncodeDateTime({p.year, p.month, p.day}).value;
  } catch (const std::invalid_argument&) {
    fail();
  }
  // Rounding to the millisecond may carry into the next day (23:59:59.9996).
  const std::int64_t day_ms =
      ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + std::llround(fraction * 1000);
  const double day = midnight + static_cast<double>(day_ms / kMillisecondsPerDay);
  const double time = static_cast<double>(day_ms % kMillisecondsPerDay) / kMillisecondsPerDay;
  // Before day zero the time is subtracted, so 06:00 on day -1 is -1.25.
  return {day >= 0 ? day + time : day - time};
}

}  // namespace vex::data
