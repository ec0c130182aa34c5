// The machine family's openers on the desk: the machine window ("qmMachines", open, and the
// machine picker; a new machine comes from the machine wizard, which may end in
// MachineWindow::CreateNew), the alert window ("qmAlerts"), the alert handlers
// ("qmAlertHandlers", create), a machine's component by its device type and its software
// installation ("qmMachinesSoftware"), each opened in its machine's window, and the reference
// openers of components and installations.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterMachineWindows(Desk& desk);

}  // namespace vex::client
