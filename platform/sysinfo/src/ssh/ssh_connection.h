// One logged-on SSH connection to a machine: the files over SFTP and the output of fixed
// commands, each exchange bounded by the read time-out and ended at once by a stop.
#pragma once

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "ssh/socket_watch.h"
#include "vex/sysinfo/ssh_transport.h"

namespace vex::sysinfo {

class SshConnection {
public:
  // Throws WmiError with the code of what failed (see SshTransport::Open).
  SshConnection(std::string_view host, const Credentials& credentials, const SshSettings& settings,
                std::stop_token stop);
  ~SshConnection();
  SshConnection(const SshConnection&) = delete;
  SshConnection& operator=(const SshConnection&) = delete;

  // The file's content; no value when the machine has no such file or refuses to read it.
  std::optional<std::string> ReadFile(const std::string& path);
  // Entry names of a folder; empty when it cannot be listed.
  std::vector<std::string> ListFolder(const std::string& path);
  // The modification time of what the path names, links followed; no value when nothing is there.
  std::optional<std::time_t> Stat(const std::string& path);
  // The path with every link resolved; empty when it does not resolve.
  std::string Canonical(const std::string& path);
  // The standard output of a fixed command line.
  std::string Run(const char* command);

private:
  void Release();
  void Connect(std::string_view host, const Credentials& credentials, std::stop_token stop);
  // Raises the failure of an exchange: why the watch shut the socket, or `code` otherwise.
  [[noreturn]] void Fail(std::int32_t code, const std::string& context) const;
  // An SFTP call that answered nothing: a missing or unreadable file is no failure, a broken
  // connection is.
  void CheckSftp(const std::string& context) const;

  const SshSettings settings_;
  ssh_session ssh_ = nullptr;
  sftp_session sftp_ = nullptr;
  std::unique_ptr<SocketWatch> watch_;
};

}  // namespace vex::sysinfo
