// The console user and the Win32_UserAccount rows of /etc/passwd.
#pragma once

#include <string>

#include "machine_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// The first user logged in at a local terminal or display (run/utmp), as WMI names the user of
// the console; remote sessions do not count. Empty when nobody is.
std::string ConsoleUser(const MachineFiles& files);

// Caption and Name are the login name, FullName the first field of the comment.
ValueRows UserAccountRows(const MachineFiles& files);

}  // namespace vex::sysinfo
