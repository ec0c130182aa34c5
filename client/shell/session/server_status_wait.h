// The server status the logon and the first-run check act on.
#pragma once

#include <chrono>
#include <optional>

#include "client/shell/session/prompts.h"
#include "vexlib/service.h"

namespace vex::client {

struct StatusWaitLimits {
  int queries = 5;  // of a status the client cannot act on
  std::chrono::milliseconds pause{1000};
};

// Asks ServerStatus until it answers 0, 1 or 4. The server retries its database upgrade at each
// query, so a status it answers while the upgrade fails (5) is asked again a bounded number of
// times; then the user is told what the client waited for and nothing is answered. A failing
// query raises to the caller.
std::optional<contract::TServerStatus> ActionableServerStatus(contract::IVexService& service, Prompts& prompts,
                                                              const StatusWaitLimits& limits = {});

}  // namespace vex::client
