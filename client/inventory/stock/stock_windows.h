// The stock family's openers on the desk: the miscellany window ("qmMiscellany", open and
// create) and the spare part windows, opened under their device types ("qmPNPDevices",
// "qmDisks", "qmProcessors", "qmNetworkAdapters", "qmVideoControllers"), a new part of the kind
// the part wizard asks for under "qmPNPDevices".
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterStockWindows(Desk& desk);

}  // namespace vex::client
