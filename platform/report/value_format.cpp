/*
 * Turns raw cell text into display text according to the cell's value kind and a component's
 * format string. Numbers go through FormatNumber, booleans through CellIsTrue and a "true;false"
 * pair, and dates through ReadCellDateTime and the date library's formatter. A null cell shows as
 * empty text.
 */
#include "platform/report/value_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vex/lib/date_format.h"
#include "vex/lib/date_time.h"
#include "vex/lib/number_text.h"

namespace vex::report {

lib::DateTime ReadCellDateTime(const std::string& text) {
  lib::DateTimeParts parts;
  // At least the three date fields must be read; when the time is missing, the time fields stay as
  // DateTimeParts starts them.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &parts.year, &parts.month, &parts.day, &parts.hour,
                  &parts.minute, &parts.second) < 3 ||
      !lib::IsValidDate(parts.year, parts.month, parts.day) || parts.hour > 23 || parts.minute > 59 || parts.second > 59)
    return {};
  return lib::EncodeDateTime(parts);
}

bool CellIsTrue(const Cell& cell) { return cell && (*cell == "t" || *cell == "true" || *cell == "1"); }

std::string FormatNumber(double value, std::string_view format) {
  char text[64];
  if (format.empty()) {
    // With no format, a whole value below 1e15 prints without a point, so 3.0 shows as "3". Other
    // values get up to ten significant digits, so 0.1 + 0.2 shows as "0.3".
    if (value == std::floor(value) && std::fabs(value) < 1e15) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%.10g", value);
    return text;
  }
  auto point = format.find('.');
  int decimals = 0;
  // Counts the zeros directly after the point: "#,##0.00" gives 2 decimals, while "0" and "0.#"
  // give none.
  if (point != std::string_view::npos)
    while (point + 1 + decimals < format.size() && format[point + 1 + decimals] == '0') ++decimals;
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string number = text;
  if (format.find(',') == std::string_view::npos) return number;
  auto dot = number.find('.');
  // Only the part before the point goes to WithThousands; the point and decimals are appended
  // unchanged.
  return lib::WithThousands(number.substr(0, dot)) + (dot == std::string::npos ? "" : number.substr(dot));
}

std::string FormatCell(const Cell& cell, ValueKind kind, std::string_view format) {
  if (!cell) return {};
  const std::string& text = *cell;
  switch (kind) {
    case ValueKind::kInteger:
    case ValueKind::kNumber:
      // With no format the database text is shown as it is. strtod stops at the first unreadable
      // character and gives 0 for unreadable text.
      return format.empty() ? text : FormatNumber(std::strtod(text.c_str(), nullptr), format);
    case ValueKind::kBoolean: {
      bool value = CellIsTrue(cell);
      auto split = format.find(';');
      // Without a ';' any format is ignored. With "yes;no", true shows as "yes" and false as "no".
      if (split == std::string_view::npos) return value ? "True" : "False";
      return std::string(value ? format.substr(0, split) : format.substr(split + 1));
    }
    case ValueKind::kDate:
      // Unreadable text is formatted as the zero date rather than shown empty.
      return lib::FormatDateTime(format.empty() ? "yyyy-mm-dd" : format, ReadCellDateTime(text));
    case ValueKind::kDateTime:
      return lib::FormatDateTime(format.empty() ? "yyyy-mm-dd hh:nn" : format, ReadCellDateTime(text));
    default:
      return text;
  }
}

}  // namespace vex::report
