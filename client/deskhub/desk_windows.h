// Every window family's openers on the desk: the one place that knows all the families.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterDeskWindows(Desk& desk);

}  // namespace vex::client
