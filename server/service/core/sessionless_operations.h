// The operations a caller reaches without a session: the web portal's, logon, the monitor's
// logon, the server's status and first-run set-up. Whoever can reach the server can send them, so
// their requests are held to "Sessionless Request Size" (bytes as received and as inflated).
#pragma once

#include <cstddef>
#include <string_view>

#include "server/service/core/service_settings.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Integer kSessionlessRequestSize{"Sessionless Request Size", 1 << 20};

bool IsSessionless(std::string_view operation);

// The largest request the operation takes under the settings, or 0 when it takes a session and
// so the host's limit holds (the settings are then not read); the empty name (a request that
// names none yet) takes no session.
std::size_t SessionlessRequestLimit(ServiceSettings& settings, std::string_view operation);

}  // namespace vex::service
