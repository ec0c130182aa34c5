// The administration windows on the desk: the user and group windows and their wizards under the
// item types "qmUsers" and "qmGroups" (open: the record's window; create: the wizard), the
// profile under "profile" and the system settings under "system-settings" (open; the id is not
// used). ShowProfile and ShowSystemSettings are the same commands for a caller that has the desk.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterAdminWindows(Desk& desk);

// The user's own profile window.
void ShowProfile(Desk& desk);
// The System Settings window, loaded afresh.
void ShowSystemSettings(Desk& desk);

}  // namespace vex::client
