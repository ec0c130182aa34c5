// Cell texts the machine's grids share: a value of a shared value list, a size or speed, a text
// of a desk list found by id.
#pragma once

#include <functional>

#include "client/inventory/machines/unit_formats.h"
#include "client/shell/lists/server_list.h"

namespace vex::client {

using CellTextOf = std::function<QString(const ListTableModel& model, int row)>;

// The field's value as the shared value list names it.
CellTextOf ListText(const char* field, const char* list);
CellTextOf UnitsText(const char* field, UnitKind kind);
// The text of the list's row whose "Id" is the field's value; empty while the list is not loaded.
CellTextOf LookupCellText(const char* field, const ServerList& list, const char* text_field);

}  // namespace vex::client
