// The help desk's mail on the desk: stored messages ("qmMessages") open in the message window,
// and a new one, alone or for a help call, in the composer.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterMailWindows(Desk& desk);

}  // namespace vex::client
