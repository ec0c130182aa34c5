/*
 * Opens a session that reads this machine's files below a root folder. It refuses with an
 * RPC-unavailable error when the host does not name this machine, and with a local-credentials
 * error when any credentials are given.
 */
#include "vex/sysinfo/local_transport.h"

#include "local/machine_rows.h"
#include "local/root_files.h"
#include "local_address.h"
#include "machine_session.h"
#include "vex/lib/text.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {

LocalTransport::LocalTransport(std::filesystem::path root) : root_(std::move(root)) {}

std::unique_ptr<AuditSession> LocalTransport::Open(std::string_view host, const Credentials& credentials,
                                                   std::stop_token) {
  if (!NamesThisMachine(host)) throw WmiError(wmi_code::kRpcServerUnavailable, "connecting to " + std::string(host));
  if (!credentials.Empty()) throw WmiError(wmi_code::kLocalCredentials, "connecting to " + std::string(host));
  return std::make_unique<MachineSession>(std::make_unique<RootFiles>(root_));
}

bool LocalTransport::NamesThisMachine(std::string_view host) const {
  // The host matches by the computer name read from the same root, compared with lib::SameText, or
  // by resolving to a loopback or local interface address.
  return lib::SameText(host, ComputerName(RootFiles(root_))) || IsLocalAddress(ResolveHostAddress(host));
}

}  // namespace vex::sysinfo
