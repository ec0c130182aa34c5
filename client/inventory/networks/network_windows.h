// The network windows on the desk, by item type: "scan-network" (open: the Scan Wizard's setup
// page for the network of that id), "qmNetworks" (open: the network's details; create: the
// network wizard), "qmMonitors" (open: the monitor's details), "qmMachines" (create: the machine
// wizard; create for a network: the wizard for a machine of that network) and "snapshot-import"
// (create: the machine wizard on its snapshot page). The wizards and the Scan Wizard are one
// window each for the desk's life.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterNetworkWindows(Desk& desk);

}  // namespace vex::client
