// The inventory commands of the Alerts and Spare Parts pages: Auto Handle of the selected alerts
// by the server's rules, the Alert Handlers window, and Install Parts, which moves the selected
// spare parts into a machine the user picks.
#pragma once

#include "client/shell/pages/list_page.h"

namespace vex::client {

// Gives the window's commands their handlers; the pages outlive the window's commands.
void AddInventoryCommands(MainWindow& window, ListPage& alerts, ListPage& parts);

// The commands themselves.
void AutoHandleAlerts(ListPage& alerts);
void InstallSelectedParts(ListPage& parts);

}  // namespace vex::client
