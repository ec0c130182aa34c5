/*
 * Builds and tears down the namespace pair behind TestNetwork with ip commands run through the
 * shell, and moves a thread into a namespace with setns. Link makes two uniquely named namespaces,
 * brings up their loopback and joins them with a veth pair. It also lets every group use ICMP
 * datagram sockets on the pinger side, then runs the caller's extra commands with {a} and {b}
 * replaced. Create and CreateWithHosts differ only in those extra commands, and the destructor
 * deletes both namespaces.
 */
#include "test_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace vex::sysinfo {

// std::system returns 0 only when the shell exits with status 0.
bool RunQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::unique_ptr<TestNetwork> TestNetwork::Link(const std::vector<std::string>& extra, std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "network namespaces need root";
    return nullptr;
  }
  // Unique per process and per network, since tests of one program may run several.
  static std::atomic<int> made{0};
  // Process 4321 making its second network gets suffix "4321-1", giving vexping-a-4321-1 and
  // vexping-b-4321-1.
  const std::string suffix = std::to_string(getpid()) + "-" + std::to_string(made++);
  // Made before any command runs, so an early return drops the unique_ptr and the destructor
  // deletes whatever was created.
  std::unique_ptr<TestNetwork> network(new TestNetwork("vexping-a-" + suffix, "vexping-b-" + suffix));
  const std::string& a = network->pinger_;
  const std::string& b = network->target_;
  std::vector<std::string> setup = {
      "ip netns add " + a,
      "ip netns add " + b,
      "ip -n " + a + " link set lo up",
      "ip -n " + b + " link set lo up",
      "ip -n " + a + " link add veth0 type veth peer name veth1 netns " + b,
      "ip -n " + a + " addr add 169.254.77.1/30 dev veth0",
      "ip -n " + b + " addr add " + kTargetAddress + "/30 dev veth1",
      "ip -n " + a + " link set veth0 up",
      "ip -n " + b + " link set veth1 up",
      "ip netns exec " + a + " sh -c 'echo 0 2147483647 > /proc/sys/net/ipv4/ping_group_range'",
  };
  for (const std::string& command : extra) setup.push_back(command);
  for (std::string& command : setup) {
    // Replaces every occurrence; 3 is the length of "{a}".
    for (std::size_t at; (at = command.find("{a}")) != std::string::npos;) command.replace(at, 3, a);
    for (std::size_t at; (at = command.find("{b}")) != std::string::npos;) command.replace(at, 3, b);
    if (!RunQuietly(command)) {
      whyNot = "cannot set up the test network: " + command;
      return nullptr;  // the destructor removes what was made
    }
  }
  return network;
}

std::unique_ptr<TestNetwork> TestNetwork::Create(std::string& whyNot) {
  // The target ignores all echo requests, so pings to it go unanswered.
  return Link({"ip netns exec {b} sh -c 'echo 1 > /proc/sys/net/ipv4/icmp_echo_ignore_all'"}, whyNot);
}

std::unique_ptr<TestNetwork> TestNetwork::CreateWithHosts(const std::vector<std::string>& answering,
                                                          const std::string& routedRange, std::string& whyNot) {
  // The target does not forward, so it drops what is sent to the addresses it does not hold.
  std::vector<std::string> setup = {"ip -n {a} route add " + routedRange + " via " + kTargetAddress};
  // Each answering address goes on the target's lo as a /32, so only those addresses in the routed
  // range are held.
  for (const std::string& address : answering) setup.push_back("ip -n {b} addr add " + address + "/32 dev lo");
  return Link(setup, whyNot);
}

TestNetwork::~TestNetwork() {
  // Runs even when setup stopped early; a failed delete is ignored.
  RunQuietly("ip netns del " + pinger_);
  RunQuietly("ip netns del " + target_);
}

void TestNetwork::Enter(const std::string& name) {
  // ip netns add leaves a file under /run/netns; setns on it moves only the calling thread, and
  // the descriptor is closed either way.
  const int fd = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  const bool entered = fd >= 0 && setns(fd, CLONE_NEWNET) == 0;
  if (fd >= 0) close(fd);
  if (!entered) throw std::runtime_error("cannot enter network namespace " + name);
}

}  // namespace vex::sysinfo
