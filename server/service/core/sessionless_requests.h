// What a request without a valid session may hold: one to an operation that takes none (the web
// portal's, logon, the monitor's logon, the server's status and first-run set-up), one whose token
// does not check, one to a path no service answers. Whoever can reach the server can send them,
// so they are held to "Sessionless Request Size" (bytes as received and as inflated).
#pragma once

#include <cstddef>

#include "server/service/core/service_settings.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Integer kSessionlessRequestSize{"Sessionless Request Size", 1 << 20};

// "Sessionless Request Size" under the settings; at least one byte.
std::size_t SessionlessRequestSize(ServiceSettings& settings);

}  // namespace vex::service
