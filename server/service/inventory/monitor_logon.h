// The outside monitor service logs on with a code anyone can compute: the digest of its name
// followed by its network's id. That logon is admitted only from the addresses "Monitor Hosts"
// lists (none by default); "Monitor Name Code Logon" turns it off altogether. Each logon admitted
// and each refused for its address is written to the event log.
#pragma once

#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Boolean kMonitorNameCodeLogon{"Monitor Name Code Logon", true};
// Addresses separated by commas, semicolons or blanks.
inline constexpr setting::Text kMonitorHosts{"Monitor Hosts", ""};

}  // namespace vex::service
