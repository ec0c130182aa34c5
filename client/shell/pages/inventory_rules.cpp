/*
 * Turns connection or part ids into row indexes of the given list, then hands those rows, with a
 * field name and its new value, to MoveRows in a single call. The two functions differ only in how
 * an id that is no longer in the list is handled.
 */
#include "client/shell/pages/inventory_rules.h"

#include <stdexcept>

#include "client/shell/pages/page_texts.h"
#include "client/shell/pages/row_changes.h"

namespace vex::client {
bool SetConnectionAlertLevels(ServerList& connections, const std::vector<std::int32_t>& ids, std::int32_t level,
                              Prompts& prompts) {
  std::vector<int> rows;
  for (const std::int32_t id : ids) {
    if (const auto row = RowOfKey(connections, id))
      rows.push_back(*row);
    else
      prompts.ShowError(InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Unable to locate selected connection")));
  }
  // The rows are passed in the order of the ids they came from, duplicates included, with the
  // reported ids left out.
  return MoveRows(connections, rows, "AlertLevel", level);
}

bool InstallParts(ServerList& parts, const std::vector<std::int32_t>& ids, std::int32_t machine) {
  std::vector<int> rows;
  for (const std::int32_t id : ids) {
    const auto row = RowOfKey(parts, id);
    if (!row) throw std::runtime_error(InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Unable to locate selected part")).toStdString());
    rows.push_back(*row);
  }
  return MoveRows(parts, rows, "MachineId", machine);
}

}  // namespace vex::client
