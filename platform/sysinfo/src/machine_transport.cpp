/*
 * Passes a host that names this machine to the local transport and every other host to the SSH
 * transport.
 */
#include "vex/sysinfo/machine_transport.h"

namespace vex::sysinfo {

std::unique_ptr<AuditSession> MachineTransport::Open(std::string_view host, const Credentials& credentials,
                                                     std::stop_token stop) {
  if (local_.NamesThisMachine(host)) return local_.Open(host, credentials, std::move(stop));
  return ssh_.Open(host, credentials, std::move(stop));
}

}  // namespace vex::sysinfo
