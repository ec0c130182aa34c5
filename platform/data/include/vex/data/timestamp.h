// Date-times travel as OLE Automation dates (vex::lib::DateTime, days since 1899-12-30); the
// database holds timestamp(3) in server-local time. These convert between the two, rounded to
// the millisecond.
#pragma once

#include <string>
#include <string_view>

#include "vex/lib/date_time.h"

namespace vex::data {

// The parts of a date-time; raises DataError for a value that is not finite or lies outside
// years 1 to 9999.
lib::DateTimeParts DecodeTimestamp(lib::DateTime value);

// "yyyy-mm-dd hh:nn:ss.zzz", the form PostgreSQL reads as a timestamp.
std::string FormatTimestamp(lib::DateTime value);
// PostgreSQL's ISO output, "yyyy-mm-dd hh:nn:ss" with up to six fraction digits; DataError
// for anything else.
lib::DateTime ParseTimestamp(std::string_view text);

}  // namespace vex::data
