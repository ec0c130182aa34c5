// An sshd of the test's own, with a host key and a log-on key made for it, and a known-hosts file
// that trusts it. It listens on loopback, or on an address inside a test network namespace where
// it can answer as a machine of another name. It never touches the system's sshd or its keys.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "vex/sysinfo/ssh_transport.h"

namespace vex::sysinfo {

class TestSshd {
public:
  struct Place {
    std::string address = "127.0.0.1";
    std::string netns;        // empty: this process's network
    std::string machineName;  // empty: this machine's name
  };

  // Null when it cannot run here (not root, no openssh-server); whyNot says why.
  static std::unique_ptr<TestSshd> Start(std::string& whyNot, const Place& place);
  static std::unique_ptr<TestSshd> Start(std::string& whyNot) { return Start(whyNot, Place{}); }
  ~TestSshd();

  SshSettings Settings(const std::string& knownHosts = "known_hosts") const;
  // Root's log-on with the private key in the password's place, as a network's credentials hold it.
  Credentials KeyLogOn() const;
  int Port() const { return port_; }
  const std::filesystem::path& Folder() const { return dir_; }

private:
  TestSshd();
  bool Launch(const Place& place);
  bool Listening(const Place& place) const;

  std::filesystem::path dir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace vex::sysinfo
