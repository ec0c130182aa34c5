// Audit values on their way into statements: ids, dates and variants as bound parameters.
#pragma once

#include <cstdint>
#include <string_view>

#include "vex/data/value.h"
#include "vex/lib/variant.h"

namespace vex::service::inventory {

// The id as a number; raises std::invalid_argument naming the id when it is not one, shown as a
// log line shows a caller's value: an audit's ids come as it sent them, not necessarily as text.
std::int32_t ParseId(std::string_view id);
// The id as a parameter: null when empty, else ParseId's number.
data::Value OptionalId(std::string_view id);

// A "yyyy-mm-dd" or "yyyy-mm-dd hh:nn" text as a date; null when blank or unreadable, since one
// odd install date must not refuse the whole audit.
lib::Variant AuditDate(std::string_view text);

// An OLE date cut to the minute.
lib::DateTime ToMinute(double when);

data::Value ToValue(const lib::Variant& value);

}  // namespace vex::service::inventory
