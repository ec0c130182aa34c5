// Date-times in SOAP: xsd:dateTime text "yyyy-mm-ddThh:nn:ss.zzz" without a zone, holding the
// server-local time that the contract's OLE dates carry, to the millisecond.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vex::dispatch::soap {

std::string FormatDateTime(double ole_date);

// Takes any number of fraction digits (rounded to the millisecond); nothing for text that is
// not such a date-time, for an impossible date, or for text with a zone, which a local time
// cannot honour.
std::optional<double> ParseDateTime(std::string_view text);

}  // namespace vex::dispatch::soap
