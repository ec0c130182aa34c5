/*
 * Formats date-times by letter patterns, reads fixed-position date texts, and renders variant
 * dates for lists. FormatDateTime walks the pattern once: quoted runs are copied, AMPM or AM/PM
 * gives the half of the day, runs of Y, M, D, H, N, S or Z in either case become zero-padded
 * numbers through NumberFieldOf, and any other character is copied. ParseDateTimeByFormat takes
 * digits from the places where the format has yyyy, mm, dd, hh and nn. FormatListDate shows the
 * time for the reference's day and the date otherwise.
 */
#include "vex/lib/date_format.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::lib {
namespace {

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  // substr stops at the text's end, so a prefix running past it compares as a shorter text and
  // does not match.
  return SameText(text.substr(at, prefix.size()), prefix);
}

// Length of the run of the letter at `at`, in either case.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
  const char letter = UpperAscii(pattern[at]);
  std::size_t end = at;
  while (end < pattern.size() && UpperAscii(pattern[end]) == letter) ++end;
  return end - at;
}

struct NumberField {
  int value;
  std::size_t digits;  // at least, with leading zeros
};

// The number that a run of one pattern letter stands for; none for other characters.
std::optional<NumberField> NumberFieldOf(char letter, std::size_t run, const DateTimeParts& parts, bool twelveHour) {
  // Runs of two or more pad to two digits; a longer run such as "ddd" still pads to two.
  const std::size_t digits = run >= 2 ? 2 : 1;
  switch (letter) {
    // "y" and "yy" give the year modulo 100 in two digits (2024 gives "24"); three or more letters
    // give the whole year padded to four.
    case 'Y': return run <= 2 ? NumberField{parts.year % 100, 2} : NumberField{parts.year, 4};
    case 'M': return NumberField{parts.month, digits};
    case 'D': return NumberField{parts.day, digits};
    // On the 12-hour clock (hour + 11) % 12 + 1 maps 0 to 12, 12 to 12 and 13 to 1.
    case 'H': return NumberField{twelveHour ? (parts.hour + 11) % 12 + 1 : parts.hour, digits};
    case 'N': return NumberField{parts.minute, digits};
    case 'S': return NumberField{parts.second, digits};
    // "zzz" or longer pads milliseconds to three digits; "z" and "zz" add no padding.
    case 'Z': return NumberField{parts.millisecond, run >= 3 ? std::size_t{3} : std::size_t{1}};
    default: return std::nullopt;
  }
}

bool HasAmPm(std::string_view pattern) {
  // The markers are searched in the whole pattern, inside quotes too, and their presence switches
  // every hour field to the 12-hour clock.
  return SearchText("AMPM", pattern, kSearchIgnoreCase) != 0 || SearchText("AM/PM", pattern, kSearchIgnoreCase) != 0;
}

std::string LocaleText(const char* format, const DateTimeParts& parts) {
  std::tm tm{};
  tm.tm_year = parts.year - 1900;
  tm.tm_mon = parts.month - 1;
  tm.tm_mday = parts.day;
  tm.tm_hour = parts.hour;
  tm.tm_min = parts.minute;
  tm.tm_sec = parts.second;
  char buffer[128];
  // strftime answers 0 when the text would not fit the 128-byte buffer, so the result is then
  // empty.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &tm);
  return std::string(buffer, length);
}

// The digits at the place of `part` in the format, 0 when the format or the text has no such place.
int PartAt(std::string_view text, std::string_view format, std::string_view part) {
  // The format is searched case-sensitively, so only lower-case parts are found. Example: format
  // "dd.mm.yyyy" and text "31.12.2024" read the year "2024" at position 6.
  const auto position = format.find(part);
  // A part the format lacks or the text does not reach reads as 0; a 0 year, month or day is then
  // refused by EncodeDateTime.
  if (position == std::string_view::npos || position >= text.size()) return 0;
  const auto digits = text.substr(position, part.size());
  for (const char c : digits)
    if (c < '0' || c > '9') throw ConversionError("'" + std::string(text) + "' is not a valid date and time");
  return StrToInt(digits);
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, DateTime value) {
  const DateTimeParts parts = DecodeDateTime(value);
  const bool twelveHour = HasAmPm(pattern);
  std::string result;
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = UpperAscii(pattern[at]);
    if (c == '"' || c == '\'') {
      // A quote runs to the next equal quote mark, or to the end when it is never closed; its
      // content is copied without the marks.
      const std::size_t close = pattern.find(pattern[at], at + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      result.append(pattern.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    if (StartsWithNoCase(pattern, at, "AMPM") || StartsWithNoCase(pattern, at, "AM/PM")) {
      result += parts.hour < 12 ? "AM" : "PM";
      // The four-letter form is tested first because "AM/PM" does not start with "AMPM".
      at += StartsWithNoCase(pattern, at, "AMPM") ? 4 : 5;
      continue;
    }
    const std::size_t run = RunLength(pattern, at);
    if (const auto field = NumberFieldOf(c, run, parts, twelveHour)) {
      result += PadLeft(std::to_string(field->value), field->digits, '0');
      at += run;
    } else {
      // Separators such as "-" and ":" and letters with no field are copied one at a time.
      result += pattern[at++];
    }
  }
  return result;
}

DateTime ParseDateTimeByFormat(std::string_view text, std::string_view format) {
  DateTimeParts parts;
  parts.year = PartAt(text, format, "yyyy");
  parts.month = PartAt(text, format, "mm");
  parts.day = PartAt(text, format, "dd");
  parts.hour = PartAt(text, format, "hh");
  parts.minute = PartAt(text, format, "nn");
  // Seconds are always 0 and milliseconds are not read from the text.
  parts.second = 0;
  return EncodeDateTime(parts);
}

std::string FormatVarDateTime(const Variant& value, std::string_view pattern) {
  return value.IsNull() ? std::string() : FormatDateTime(pattern, VarToDateTime(value));
}

std::string FormatListDate(const Variant& value, const Variant& reference, std::uint8_t options) {
  if (value.IsNull()) return {};
  const DateTime when = VarToDateTime(value);
  // Days are compared by their truncated whole-day parts, so any two times of one calendar day
  // count as the same day.
  const bool sameDay = std::trunc(when.value) == std::trunc(VarToDateTime(reference).value);
  if (options & kListDateLocale) return LocaleText(sameDay ? "%X" : "%x", DecodeDateTime(when));
  // Example: a value on the reference's day at 14:05 gives "02:05 PM", and one on another day
  // gives "2024-03-01".
  return FormatDateTime(sameDay ? "hh:nn ampm" : "yyyy-mm-dd", when);
}

}  // namespace vex::lib
