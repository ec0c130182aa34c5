// The machine family's openers on the desk: the machine window ("qmMachines", open, and the
// machine picker; a new machine comes from the machine wizard, which may end in
// MachineWindow::CreateNew), the alert window ("qmAlerts"), the alert handlers
// ("qmAlertHandlers", create), the merge of software products ("qmSoftware"), a software
// installation ("qmMachinesSoftware") opened in its machine's window, and the reference openers
// of components and installations (a device by its device type is a spare part's window, which
// hands an installed one to the component opener).
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterMachineWindows(Desk& desk);

}  // namespace vex::client
