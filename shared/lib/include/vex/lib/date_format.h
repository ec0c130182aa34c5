// Date-time texts: a pattern formatter and the list and field texts built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vex/lib/date_time.h"
#include "vex/lib/variant.h"

namespace vex::lib {

// Formats with the system's date patterns: "yyyy"/"yy" year, "mm"/"m" month, "dd"/"d" day,
// "hh"/"h" hour, "nn"/"n" minutes, "ss"/"s" seconds, "zzz"/"z" milliseconds, "ampm" or "am/pm"
// for AM/PM with a 12-hour clock, text in single or double quotes as it is.
// Every other character, the separators included, stands for itself.
std::string FormatDateTime(std::string_view pattern, DateTime value);

// The reverse for texts of fixed-width parts, such as "yyyy-mm-dd hh:nn": four digits of year where
// the format has "yyyy", two each of month, day, hour and minutes where it has "mm", "dd", "hh" and
// "nn". A part the format lacks, or whose position lies at or beyond the end of the text, stays 0;
// seconds are 0. Raises ConversionError for a part that is not digits and for an invalid date or
// time.
DateTime ParseDateTimeByFormat(std::string_view text, std::string_view format);

// Empty for Null, else the value as a date-time formatted with the pattern.
std::string FormatVarDateTime(const Variant& value, std::string_view pattern);

enum ListDateOptions : std::uint8_t {
  kListDateLocale = 1,  // the C library locale's date and time forms
};

// A list's date column: empty for Null; the time when the value falls on the reference's day,
// else the date. Without options "hh:nn ampm" and "yyyy-mm-dd".
std::string FormatListDate(const Variant& value, const Variant& reference, std::uint8_t options);

}  // namespace vex::lib
