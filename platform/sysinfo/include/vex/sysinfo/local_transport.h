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

private:
  std::filesystem::path root_;
};

}  // namespace vex::sysinfo
