/*
 * Opens an audit session over SSH. The connection logs on in its constructor, so a failed log-on
 * throws before any session is built; files are then read over SFTP.
 */
#include "vex/sysinfo/ssh_transport.h"

#include "machine_session.h"
#include "ssh/sftp_files.h"

namespace vex::sysinfo {

std::unique_ptr<AuditSession> SshTransport::Open(std::string_view host, const Credentials& credentials,
                                                 std::stop_token stop) {
  auto connection = std::make_unique<SshConnection>(host, credentials, settings_, std::move(stop));
  return std::make_unique<MachineSession>(std::make_unique<SftpFiles>(std::move(connection)));
}

}  // namespace vex::sysinfo
