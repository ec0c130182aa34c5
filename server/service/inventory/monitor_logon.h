// The outside monitor service logs on with a code anyone can compute: the digest of its name
// followed by its network's id. The setting turns that logon off; each logon it admits is
// written to the event log.
#pragma once

#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Boolean kMonitorNameCodeLogon{"Monitor Name Code Logon", true};

}  // namespace vex::service
