// The audit transport of this Linux machine. It reads sysfs, procfs, /etc, SMBIOS and the dpkg
// database below a root folder (a fixture tree in tests). Unreadable files give empty values.
#pragma once

#include <filesystem>

#include "vex/sysinfo/audit_transport.h"

namespace vex::sysinfo {

class LocalTransport : public AuditTransport {
public:
  explicit LocalTransport(std::filesystem::path root = "/");

  // Opens only hosts that name this machine (wmi_code::kRpcServerUnavailable otherwise) and,
  // like WMI, refuses credentials for it (wmi_code::kLocalCredentials).
  std::unique_ptr<AuditSession> Open(std::string_view host, const Credentials& credentials,
                                     std::stop_token stop) override;
  // Its name, a loopback address, or an address of one of its interfaces.
  bool NamesThisMachine(std::string_view host) const;

private:
  std::filesystem::path root_;
};

}  // namespace vex::sysinfo
