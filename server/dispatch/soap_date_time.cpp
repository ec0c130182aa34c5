/*
 * Converts between the contract's OLE date numbers and zone-less xsd:dateTime text. Formatting
 * decodes the number into parts and prints them as fixed-width fields. Parsing checks each field
 * and separator at its fixed position, then passes the parts to the library's encoder.
 */
#include "server/dispatch/soap_date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "vex/lib/date_time.h"

namespace vex::dispatch::soap {
namespace {

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, size_t pos, size_t width, int& value) {
  // Text shorter than the field fails here instead of being read past its end.
  if (pos + width > text.size()) return false;
  for (size_t i = pos; i < pos + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  // Every character has already been checked to be a digit, so the result of from_chars is not
  // inspected.
  std::from_chars(text.data() + pos, text.data() + pos + width, value);
  return true;
}

bool Separator(std::string_view text, size_t pos, char expected) {
  return pos < text.size() && text[pos] == expected;
}

}  // namespace

std::string FormatDateTime(double ole_date) {
  lib::DateTimeParts parts = lib::DecodeDateTime(lib::DateTime{ole_date});
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.year, parts.month,
                parts.day, parts.hour, parts.minute, parts.second, parts.millisecond);
  return text;
}

std::optional<double> ParseDateTime(std::string_view text) {
  lib::DateTimeParts parts;
  if (!Digits(text, 0, 4, parts.year) || !Separator(text, 4, '-') ||
      !Digits(text, 5, 2, parts.month) || !Separator(text, 7, '-') ||
      !Digits(text, 8, 2, parts.day) || !Separator(text, 10, 'T') ||
      !Digits(text, 11, 2, parts.hour) || !Separator(text, 13, ':') ||
      !Digits(text, 14, 2, parts.minute) || !Separator(text, 16, ':') ||
      !Digits(text, 17, 2, parts.second))
    return std::nullopt;
  // The 19 characters of "yyyy-mm-ddThh:nn:ss" end here, so any fraction starts at position 19.
  size_t pos = 19;
  double fraction = 0;
  if (Separator(text, pos, '.')) {
    double scale = 0.1;
    size_t first = ++pos;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
      fraction += (text[pos] - '0') * scale;
    // A dot needs at least one digit after it, so "…:05." is refused.
    if (pos == first) return std::nullopt;
  }
  // Anything left over, such as a zone "Z" or "+02:00", refuses the whole text.
  if (pos != text.size()) return std::nullopt;
  // Kept within the second: what rounding would add is below the millisecond.
  parts.millisecond = std::min(999, static_cast<int>(std::lround(fraction * 1000)));
  // An exception raised by the encoder becomes an empty result.
  try {
    return lib::EncodeDateTime(parts).value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace vex::dispatch::soap
