#include "client/deskhub/desk_windows.h"

#include "client/helpdesk/admin/admin_windows.h"

namespace vex::client {

// Each family registers its own openers; a family added later is one line here.
void RegisterDeskWindows(Desk& desk) {
  RegisterAdminWindows(desk);
}

}  // namespace vex::client
