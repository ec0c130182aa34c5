// The program's main window over a logged-on desk: the shell with the home page, every list
// page made from its descriptor (Messages and Articles with their trees), the commands over their
// rows and the calendar page. VexDeskhub, the screenshots and the tests build it here alike.
#pragma once

#include <memory>

#include "client/shell/windows/main_window.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk);

}  // namespace vex::client
