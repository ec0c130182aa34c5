// The audit transport of remote Linux machines: an SSH connection (libssh) that reads the same
// files as the local transport over SFTP, and the machine's clock offset and kernel machine name
// through two fixed commands. Host keys must be in the known-hosts file the user keeps; a machine
// whose key is unknown or has changed is refused, never trusted on first use.
#pragma once

#include <chrono>
#include <filesystem>

#include "vex/sysinfo/audit_transport.h"

namespace vex::sysinfo {

struct SshSettings {
  std::filesystem::path knownHosts;
  int port = 22;
  std::chrono::milliseconds connectTimeout{10000};
  // The longest any one exchange with the machine may take (handshake, a file, a command).
  std::chrono::milliseconds readTimeout{10000};
};

class SshTransport final : public AuditTransport {
public:
  explicit SshTransport(SshSettings settings) : settings_(std::move(settings)) {}

  // Logs on as the credentials' user name with its password, or with the private key (OpenSSH
  // text form) when the password holds one. Failures: wmi_code::kRpcServerUnavailable (no
  // connection), kUnknownHostKey, kChangedHostKey, kAccessDenied (refused log-on), kTimeout,
  // kOperationCancelled (stop requested), kUnspecified (any other SSH failure).
  std::unique_ptr<AuditSession> Open(std::string_view host, const Credentials& credentials,
                                     std::stop_token stop) override;

private:
  SshSettings settings_;
};

}  // namespace vex::sysinfo
