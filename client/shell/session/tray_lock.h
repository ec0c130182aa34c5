// The lock by which the tray program says it runs for a server: a file in the user's runtime
// folder named by a digest of the server string (which holds "/" and ":"), locked with flock by
// the tray program for as long as it runs.
#pragma once

#include <QString>
#include <string>

namespace vex::client {

// "<runtime folder>/VEX Tray <sha-256 of the server string in hex>.lock"; the runtime folder is
// $XDG_RUNTIME_DIR, else the temporary folder.
QString TrayLockPath(const std::string& server);

// True while another holder has the server's tray lock, and also when the lock cannot be tried
// (the file cannot be made): the tray program may then be running.
bool TrayLockHeld(const std::string& server);

}  // namespace vex::client
