// The network a scan runs on, read from the server: the stored row with its audit password
// deciphered with the network key.
#pragma once

#include <cstdint>
#include <optional>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"
#include "vex/lib/scan_records.h"

namespace vex::client {

// None when the result check refused the read; raises ServerError when the network is gone.
std::optional<lib::Network> LoadScanNetwork(ServerAccess& access, const ResultCheck& check, std::int32_t id,
                                            int thread_max);

}  // namespace vex::client
