/*
 * Implements three list-page commands that AddInventoryCommands registers with the main window.
 * Auto-handling sends the selected alert ids to the server. When the server reports success, it
 * refreshes the alerts and three machine-related lists. Installing parts requires a selection and
 * a machine picked by the user before moving the parts.
 */
#include "client/shell/pages/inventory_commands.h"

#include "client/shell/pages/inventory_rules.h"
#include "client/shell/pages/page_commands.h"
#include "client/shell/pages/page_texts.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
void AutoHandleAlerts(ListPage& alerts) {
  MainWindow& window = alerts.Window();
  Desk& desk = alerts.TheDesk();
  contract::TIds ids;
  int skipped = 0;
  for (const std::int32_t id : SelectedIds(alerts, "Id", skipped)) ids.AddItem(id);
  bool handled = false;
  WithBusyStatus(window.WindowPrompts(), InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Handling alerts")),
                 [&] { handled = desk.check(desk.access.Service().AutoHandleAlerts(desk.access.Token(), &ids)); });
  // If the server call is not confirmed by desk.check, nothing is refreshed.
  if (!handled) return;
  window.SpeakWithStatus("spkAlerts", InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Getting alerts")));
  alerts.Paging().UpdateStatus();
  WithBusyStatus(window.WindowPrompts(), InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Updating machine status")), [&] {
    // These three lists are refreshed after the alerts because handling alerts can change machine
    // status.
    for (const char* list : {"refMachines", "refConnections", "refDisconnected"}) desk.lists.List(list).Subscriber().Refresh();
  });
}

void InstallSelectedParts(ListPage& parts) {
  int skipped = 0;
  const std::vector<std::int32_t> ids = SelectedIds(parts, "Id", skipped);
  // With nothing selected the user gets a message, and no machine picker is opened.
  if (ids.empty()) {
    parts.WindowPrompts().ShowMessage(
        InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Please select the spare parts to install.")));
    return;
  }
  const std::optional<std::int32_t> machine = parts.TheDesk().openers.Pick("qmMachines");
  // The picker yields no value when the user cancels, and then nothing is moved.
  if (!machine) return;
  bool moved = false;
  WithBusyStatus(parts.WindowPrompts(), InventoryCommandsText(QT_TRANSLATE_NOOP("InventoryCommands", "Moving parts")),
                 [&] { moved = InstallParts(parts.Grid().List(), ids, *machine); });
  // The list is refreshed only when InstallParts reports success.
  if (moved) parts.RefreshShown();
}

void AddInventoryCommands(MainWindow& window, ListPage& alerts, ListPage& parts) {
  // The handlers capture the window and pages by reference, so these must outlive the
  // registrations.
  window.Handle("actAutoHandle", [&alerts] { AutoHandleAlerts(alerts); });
  window.Handle("actAlertHandlers", [&window] { window.TheDesk().openers.Create("qmAlertHandlers"); });
  window.Handle("actInstallParts", [&parts] { InstallSelectedParts(parts); });
}

}  // namespace vex::client
