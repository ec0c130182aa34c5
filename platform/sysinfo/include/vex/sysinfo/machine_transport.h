// The audit transport of a network scan: this machine is read through its own files, every other
// machine over SSH, whose host key must be in the known-hosts file of the settings.
#pragma once

#include "vex/sysinfo/local_transport.h"
#include "vex/sysinfo/ssh_transport.h"

namespace vex::sysinfo {

class MachineTransport final : public AuditTransport {
public:
  explicit MachineTransport(SshSettings ssh) : ssh_(std::move(ssh)) {}

  std::unique_ptr<AuditSession> Open(std::string_view host, const Credentials& credentials,
                                     std::stop_token stop) override;

private:
  LocalTransport local_;
  SshTransport ssh_;
};

}  // namespace vex::sysinfo
