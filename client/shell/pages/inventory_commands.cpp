#include "client/shell/pages/inventory_commands.h"

#include "client/shell/pages/inventory_rules.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("InventoryCommands", text); }

std::vector<std::int32_t> SelectedIds(ListPage& page) {
  ListGrid& grid = page.Grid();
  std::vector<std::int32_t> ids;
  for (const int row : grid.SelectedRows())
    ids.push_back(grid.List().Model().Value(row, grid.List().Definition().key_field).AsInt32());
  return ids;
}

}  // namespace

void AutoHandleAlerts(ListPage& alerts) {
  MainWindow& window = alerts.Window();
  Desk& desk = alerts.TheDesk();
  contract::TIds ids;
  for (const std::int32_t id : SelectedIds(alerts)) ids.AddItem(id);
  bool handled = false;
  WithBusyStatus(window.WindowPrompts(), Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Handling alerts")),
                 [&] { handled = desk.check(desk.access.Service().AutoHandleAlerts(desk.access.Token(), &ids)); });
  if (!handled) return;
  window.SpeakWithStatus("spkAlerts", Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Getting alerts")));
  alerts.Paging().UpdateStatus();
  WithBusyStatus(window.WindowPrompts(), Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Updating machine status")), [&] {
    for (const char* list : {"refMachines", "refConnections", "refDisconnected"}) desk.lists.List(list).Subscriber().Refresh();
  });
}

void InstallSelectedParts(ListPage& parts) {
  const std::vector<std::int32_t> ids = SelectedIds(parts);
  if (ids.empty()) return;
  const std::optional<std::int32_t> machine = parts.TheDesk().openers.Pick("qmMachines");
  if (!machine) return;
  bool moved = false;
  WithBusyStatus(parts.WindowPrompts(), Tr(QT_TRANSLATE_NOOP("InventoryCommands", "Moving parts")),
                 [&] { moved = InstallParts(parts.Grid().List(), ids, *machine); });
  if (moved) parts.RefreshShown();
}

void AddInventoryCommands(MainWindow& window, ListPage& alerts, ListPage& parts) {
  window.Handle("actAutoHandle", [&alerts] { AutoHandleAlerts(alerts); });
  window.Handle("actAlertHandlers", [&window] { window.TheDesk().openers.Create("qmAlertHandlers"); });
  window.Handle("actInstallParts", [&parts] { InstallSelectedParts(parts); });
}

}  // namespace vex::client
