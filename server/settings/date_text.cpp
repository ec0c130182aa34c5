/*
 * Builds a date-time by reading each part from the text at the same offset where that part's
 * letters first appear in the format, then encoding the parts together with a zero second.
 */
#include "server/settings/date_text.h"

#include <string>

#include "vex/lib/number_text.h"

namespace vex {
namespace {

// Returns the part's value, or 0 when the format lacks it. A text shorter than the part reads only
// the digits that are present, so under "yyyy-mm-dd hh:nn" a 12-character text gives an hour of
// one digit.
int PartAt(std::string_view text, std::string_view format, std::string_view part) {
  const auto position = format.find(part);
  if (position == std::string_view::npos || position >= text.size()) return 0;
  const auto digits = text.substr(position, part.size());
  for (const char c : digits)
    if (c < '0' || c > '9')
      throw lib::ConversionError("'" + std::string(text) + "' is not a valid date and time");
  return lib::StrToInt(digits);
}

}  // namespace

lib::DateTime ParseDateTimeByFormat(std::string_view text, std::string_view format) {
  lib::DateTimeParts parts;
  parts.year = PartAt(text, format, "yyyy");
  parts.month = PartAt(text, format, "mm");
  parts.day = PartAt(text, format, "dd");
  parts.hour = PartAt(text, format, "hh");
  parts.minute = PartAt(text, format, "nn");
  // No seconds pattern is read, so every result falls on a whole minute.
  parts.second = 0;
  return lib::EncodeDateTime(parts);
}

}  // namespace vex
