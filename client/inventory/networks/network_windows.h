// The network windows on the desk: the Scan Wizard under the item type "scan-network" (open: the
// setup page for the network of that id; create_for: the audit of the machines of the network
// `about.id` named in `about.description`, separated by commas). The wizard is one window for the
// desk's life.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterNetworkWindows(Desk& desk);

}  // namespace vex::client
