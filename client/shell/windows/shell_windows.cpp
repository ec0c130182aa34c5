/*
 * Registers "qmGroups" on the desk's openers: open brings up a GroupWindow for an id, and create
 * hands RecordWindow::CreateNew a factory. Both capture the desk by reference.
 */
#include "client/shell/windows/shell_windows.h"

#include "client/shell/windows/group_window.h"

namespace vex::client {

void RegisterShellWindows(Desk& desk) {
  desk.openers.Register(
      "qmGroups", {.open = [&desk](std::int32_t id) { GroupWindow::Open(desk.access, desk.check, id); },
                   .create = [&desk] {
                     RecordWindow::CreateNew<GroupWindow>([&desk] { return new GroupWindow(desk.access, desk.check); });
                   }});
}

}  // namespace vex::client
