// The software family's openers on the desk: the software product window ("qmSoftware", open
// and new).
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterSoftwareWindows(Desk& desk);

}  // namespace vex::client
