// What a network scan reads from the user's settings: the known-hosts file that vouches for the
// host keys of the machines it audits over SSH. A machine whose key is not there is refused.
#pragma once

#include "client/shell/session/client_settings.h"
#include "vex/sysinfo/ssh_transport.h"

namespace vex::client {

// "Known Hosts File", by default the user's own ~/.ssh/known_hosts; "SSH Port", by default 22.
sysinfo::SshSettings ScanSshSettings(const ClientSettings& settings);

}  // namespace vex::client
