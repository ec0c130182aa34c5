#include "client/shell/pages/inventory_rules.h"

#include <stdexcept>

#include "client/shell/pages/list_edits.h"

namespace vex::client {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("InventoryCommands", text); }

void SetField(ListTableModel& model, int row, std::string_view field, std::int32_t value) {
  if (!model.setData(model.index(row, model.FieldColumn(field)), value))
    throw std::runtime_error("The value does not fit " + std::string(field));
  model.Post();
}

}  // namespace

bool SetConnectionAlertLevels(ServerList& connections, const std::vector<std::int32_t>& ids, std::int32_t level,
                              Prompts& prompts) {
  connections.Model().CancelChanges();
  for (const std::int32_t id : ids) {
    const int row = RowOfKey(connections, id);
    if (row < 0)
      prompts.ShowError(Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Unable to locate selected connection")));
    else
      SetField(connections.Model(), row, "AlertLevel", level);
  }
  return SendOrDrop(connections);
}

bool InstallParts(ServerList& parts, const std::vector<std::int32_t>& ids, std::int32_t machine) {
  std::vector<int> rows;
  for (const std::int32_t id : ids) {
    rows.push_back(RowOfKey(parts, id));
    if (rows.back() < 0) throw std::runtime_error(Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Unable to locate selected part")).toStdString());
  }
  parts.Model().CancelChanges();
  for (const int row : rows) SetField(parts.Model(), row, "MachineId", machine);
  return SendOrDrop(parts);
}

}  // namespace vex::client
