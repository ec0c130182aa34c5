// The texts the list pages show for coded values: dates relative to today, the network status of
// a connection with its help page, and the small rules of some columns.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "client/shell/listviews/grid_columns.h"

namespace vex::client {

// The time for a date of today, the date otherwise, both in the locale's short forms; empty for
// none.
QString ListDateText(const data::Value& value);

// A connection's network status as the audit wrote it (an HRESULT read as 32 unsigned bits).
QString NetworkStatusText(std::uint32_t code);
// The page explaining the status: its own page for the codes of the table, else the page on WMI
// errors.
QString NetworkStatusPage(std::uint32_t code);
// The status code of a row's value; none for null.
std::optional<std::uint32_t> NetworkStatusCode(const data::Value& value);

// A cell's text through a value list of the shared editors ("cxPriority").
CellText ValueListText(const char* field, const char* list);
// The value list's texts with the conditions that find them, for the filter row.
ShownCodes ValueListCodes(const char* field, const char* list);
// A column showing its field through a value list, filtered by the list's texts.
GridColumn ValueListColumn(const char* field, const char* caption, ColumnUse use, const char* list);
// The network status texts with the conditions that find them.
ShownCodes NetworkStatusCodes(const char* field);
// A date field's text by ListDateText.
CellText ListDate(const char* field);
// A column of a count: its integer, aligned right; null shows the integer of `null_as` where given,
// else 0.
GridColumn CountColumn(const char* field, const char* caption, ColumnUse use, const char* null_as = nullptr);

}  // namespace vex::client
