#include "client/inventory/machines/value_texts.h"

#include "client/shell/lists/desk_lookups.h"
#include "client/shell/session/edit_repository.h"

namespace vex::client {

CellTextOf ListText(const char* field, const char* list) {
  const EditList* entries = &EditRepositoryItem(list);
  return [field, entries](const ListTableModel& model, int row) {
    return EditText(*entries, ToQVariant(model.Value(row, field)));
  };
}

CellTextOf UnitsText(const char* field, UnitKind kind) {
  return [field, kind](const ListTableModel& model, int row) { return UnitText(kind, model.Value(row, field)); };
}

CellTextOf LookupCellText(const char* field, const ServerList& list, const char* text_field) {
  return [field, &list, text_field](const ListTableModel& model, int row) {
    if (!list.Model().IsOpen()) return QString();
    return QString::fromStdString(LookupText(list, "Id", model.Value(row, field), text_field));
  };
}

}  // namespace vex::client
