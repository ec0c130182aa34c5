// The program's main window over a logged-on desk: the shell with the home page and every list
// page made from its descriptor. VexDeskhub, the screenshots and the tests build it here alike.
#pragma once

#include <memory>

#include "client/shell/windows/main_window.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk);

}  // namespace vex::client
