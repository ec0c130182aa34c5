// A cell or a number as a component shows it. Number formats: "0", "0.00", "#,##0.00" (the
// zeros after the point are the decimals, a comma asks for thousands separators); date formats
// use the date patterns ("dd/mm/yyyy hh:nn"); booleans "yes;no" pick the text for true and false.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/data_source.h"
#include "vex/lib/date_time.h"

namespace vex::report {

// "yyyy-mm-dd[ hh:mm[:ss]]" as a date-time; an unreadable text gives the zero date.
lib::DateTime ReadCellDateTime(const std::string& text);

// A boolean cell's text ("t", "true" or "1") reads as true.
bool CellIsTrue(const Cell& cell);

std::string FormatCell(const Cell& cell, ValueKind kind, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

}  // namespace vex::report
