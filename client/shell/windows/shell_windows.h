// The shell's own record windows on the desk: the group window opens and creates "qmGroups".
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterShellWindows(Desk& desk);

}  // namespace vex::client
