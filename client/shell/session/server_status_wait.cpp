/*
 * Polls the server status until it is one the client can act on, pausing between queries. After
 * limits.queries queries it gives up with an error naming the last status and the count.
 */
#include "client/shell/session/server_status_wait.h"

namespace vex::client {

using contract::TServerStatus;

std::optional<TServerStatus> ActionableServerStatus(contract::IVexService& service, Prompts& prompts,
                                                    const StatusWaitLimits& limits) {
  TServerStatus status{};
  for (int query = 1;; ++query) {
    status = service.ServerStatus();
    if (status == TServerStatus::SERVER_STATUS_OK || status == TServerStatus::SERVER_STATUS_DATABASE_FAILED ||
        status == TServerStatus::SERVER_STATUS_NO_ADMIN)
      return status;
    // With queries 3 there are three queries and two pauses; the last failing query ends without a
    // wait.
    if (query == limits.queries) break;
    prompts.SetStatus(Text("Logon", "Waiting for the server to bring its database up to date"));
    prompts.Wait(limits.pause);
  }
  prompts.ShowError(
      Text("Logon", "The server could not bring its database up to date (server status %1) after %2 tries. "
                    "It tries again at each connection: try again later, or see the server's EventLog.txt.")
          .arg(static_cast<int>(status))
          .arg(limits.queries));
  return std::nullopt;
}

}  // namespace vex::client
