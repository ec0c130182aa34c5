// Help calls on the desk: "qmHelpcalls" opens a call, creates one, or creates one for an item
// (with a reference to it and its way back).
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterHelpcallWindows(Desk& desk);

}  // namespace vex::client
