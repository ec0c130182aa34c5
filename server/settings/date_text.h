// Date-times read from texts by the positions of the parts in a format such as
// "yyyy-mm-dd hh:nn": four digits of year where the format has "yyyy", two each of month, day,
// hour and minutes where it has "mm", "dd", "hh" and "nn". A part the format lacks, or whose
// position lies at or beyond the end of the text, stays 0; seconds are 0.
#pragma once

#include <string_view>

#include "vex/lib/date_time.h"

namespace vex {

inline constexpr std::string_view kSettingDateTimeFormat = "yyyy-mm-dd hh:nn";

// Raises lib::ConversionError for a part that is not digits and for an invalid date or time.
lib::DateTime ParseDateTimeByFormat(std::string_view text, std::string_view format);

}  // namespace vex
