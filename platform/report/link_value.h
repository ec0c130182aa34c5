// The value a sub-report's view is read for: its master row's value as the detail column's type
// reads it. The view's statement compares the column in its own type, so that an index on it
// serves; a master value that type cannot hold matches no row rather than failing the report.
#pragma once

#include "platform/report/data_source.h"

namespace vex::report {

// No value (no row matches) when `master` does not read as `detail`: a text that is no number
// against a number, a number with a fraction or beyond 64 bits against an integer, a text that is
// no date against a date. A number without a fraction reads as the integer it equals ("10000.0",
// "1e4"); the statement compares an integer column with it as a bigint.
Cell LinkValue(const Cell& master, ValueKind detail);

}  // namespace vex::report
