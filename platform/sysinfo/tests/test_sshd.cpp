/*
 * Runs a private sshd for tests. Start checks for root and /usr/sbin/sshd, then creates a
 * temporary folder holding host and client keys, a config, known-hosts files and a hostname file.
 * It then forks the daemon through Launch and polls Listening until the port accepts connections.
 * The object owns the child process and the folder, and the destructor removes both. Settings and
 * KeyLogOn give tests what they need to reach the daemon.
 */
#include "test_sshd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "test_namespace.h"

namespace vex::sysinfo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

sockaddr_in SocketAddress(const std::string& address, int port) {
  sockaddr_in socket_address{};
  socket_address.sin_family = AF_INET;
  socket_address.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &socket_address.sin_addr);
  return socket_address;
}

// A free loopback port, given back at once.
int FreePort() {
  // Binding to port 0 makes the kernel choose a port, and getsockname reads that port back. The
  // socket is closed so that sshd can bind the port afterwards.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = SocketAddress("127.0.0.1", 0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace

TestSshd::TestSshd() {
  char pattern[] = "/tmp/vex-sshd-XXXXXX";
  // mkdtemp fills in the XXXXXX in the local buffer, and dir_ keeps its own copy before the buffer
  // goes out of scope.
  dir_ = mkdtemp(pattern);
}

TestSshd::~TestSshd() {
  // pid_ stays -1 unless Launch forked, and waitpid reaps the child so that no zombie is left
  // behind.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  fs::remove_all(dir_);
}

std::unique_ptr<TestSshd> TestSshd::Start(std::string& whyNot, const Place& place) {
  if (geteuid() != 0 || !fs::exists("/usr/sbin/sshd")) {
    whyNot = "needs root and openssh-server";
    return nullptr;
  }
  // From here on, returning null destroys sshd, and its destructor kills any child it started and
  // deletes the folder.
  std::unique_ptr<TestSshd> sshd(new TestSshd());
  const fs::path& dir = sshd->dir_;
  if (!RunQuietly("ssh-keygen -q -t ed25519 -N '' -f " + (dir / "host_key").string()) ||
      !RunQuietly("ssh-keygen -q -t ed25519 -N '' -f " + (dir / "client_key").string())) {
    whyNot = "ssh-keygen failed";
    return nullptr;
  }
  // The client's public key is the only authorized key, so the private key returned by KeyLogOn
  // logs in as root.
  fs::copy_file(dir / "client_key.pub", dir / "authorized_keys");
  // The port has to be known before the config and known_hosts are written, because both name it.
  sshd->port_ = FreePort();
  std::ofstream(dir / "sshd_config") << "Port " << sshd->port_ << "\nListenAddress " << place.address << "\n"
                                     << "HostKey " << (dir / "host_key").string() << "\n"
                                     << "PidFile " << (dir / "sshd.pid").string() << "\n"
                                     << "AuthorizedKeysFile " << (dir / "authorized_keys").string() << "\n"
                                     << "PermitRootLogin yes\nPasswordAuthentication yes\n"
                                     << "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                                     << "Subsystem sftp internal-sftp\nLogLevel QUIET\n";
  // The bracketed "[address]:port" form is how ssh records a host on a port other than 22. This
  // file trusts exactly the new host key.
  std::ofstream(dir / "known_hosts") << "[" << place.address << "]:" << sshd->port_ << " "
                                     << ReadText(dir / "host_key.pub");
  // This file is left empty, so Settings("empty_known_hosts") points at a file that trusts no
  // host.
  std::ofstream(dir / "empty_known_hosts");
  std::ofstream(dir / "hostname") << place.machineName << "\n";
  fs::create_directories("/run/sshd");  // the privilege separation folder sshd insists on
  if (!sshd->Launch(place)) {
    whyNot = "sshd did not start";
    return nullptr;
  }
  // The loop polls up to 100 times, 50 ms apart, which gives the daemon about 5 seconds to start
  // accepting connections.
  for (int i = 0; i < 100; ++i) {
    if (sshd->Listening(place)) return sshd;
    std::this_thread::sleep_for(50ms);
  }
  whyNot = "sshd did not start";
  return nullptr;
}

bool TestSshd::Launch(const Place& place) {
  // Each layer starts with exec, so every shell replaces itself instead of waiting. That makes
  // pid_ end up as the daemon's own process, which the destructor signals.
  const std::string sshd = "exec /usr/sbin/sshd -D -f " + (dir_ / "sshd_config").string();
  std::string command = sshd;
  // Its own view of the machine's name: its own host name and /etc/hostname, seen by it alone.
  if (!place.machineName.empty())
    command = "exec unshare --mount --uts sh -c 'hostname " + place.machineName +
              " && { [ ! -e /etc/hostname ] || mount --bind " + (dir_ / "hostname").string() + " /etc/hostname; } && " +
              sshd + "'";
  // The whole command goes inside double quotes, so the single quotes of the unshare form are kept
  // intact.
  if (!place.netns.empty()) command = "exec ip netns exec " + place.netns + " sh -c \"" + command + "\"";
  pid_ = fork();
  if (pid_ == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    // This line is reached only if execl fails. _exit leaves the child without running the
    // parent's exit handlers.
    _exit(127);
  }
  // A failed fork leaves pid_ at -1, so this returns false.
  return pid_ > 0;
}

bool TestSshd::Listening(const Place& place) const {
  const auto probe = [&] {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = SocketAddress(place.address, port_);
    const bool up = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return up;
  };
  // Inside a namespace, the connect probe is handed to TestNetwork::RunIn with that namespace's
  // name.
  return place.netns.empty() ? probe() : TestNetwork::RunIn(place.netns, probe);
}

SshSettings TestSshd::Settings(const std::string& knownHosts) const {
  // knownHosts is a file name inside the folder, for example "known_hosts" or "empty_known_hosts".
  return {.knownHosts = dir_ / knownHosts, .port = port_, .connectTimeout = 5s, .readTimeout = 10s};
}

// The first field is empty, the user is root, and the third field is the private key's text.
Credentials TestSshd::KeyLogOn() const { return {"", "root", ReadText(dir_ / "client_key")}; }

}  // namespace vex::sysinfo
