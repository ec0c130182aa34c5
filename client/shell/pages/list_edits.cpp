/*
 * Finds a list row by its key field with a linear scan, and sends model changes so that a refusal
 * or an exception cancels whatever is still pending.
 */
#include "client/shell/pages/list_edits.h"

#include <algorithm>

namespace vex::client {

int RowOfKey(const ServerList& list, std::int32_t id) {
  const ListTableModel& model = list.Model();
  const std::string& key = list.Definition().key_field;
  for (int row = 0; row < model.rowCount(); ++row) {
    const data::Value& value = model.Value(row, key);
    if (!value.IsNull() && value.AsInt32() == id) return row;
  }
  return -1;
}

bool SendOrDrop(ServerList& list) {
  bool applied = false;
  try {
    applied = list.ApplyUpdates();
  } catch (...) {
    list.Model().CancelChanges();
    throw;
  }
  if (!applied) list.Model().CancelChanges();
  return applied;
}

bool ApplyDeletions(ServerList& list, std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  list.Model().CancelChanges();
  // Deleting from the highest index down keeps the lower indexes valid: rows [5, 2] sort to [2,
  // 5], and row 5 goes before row 2.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) list.Model().DeleteRow(*row);
  return SendOrDrop(list);
}

}  // namespace vex::client
