#include "test_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace vex::sysinfo {
namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

std::unique_ptr<TestNetwork> TestNetwork::Create(std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "network namespaces need root";
    return nullptr;
  }
  const std::string suffix = std::to_string(getpid());
  std::unique_ptr<TestNetwork> network(new TestNetwork("vexping-a-" + suffix, "vexping-b-" + suffix));
  const std::string& a = network->pinger_;
  const std::string& b = network->target_;
  const std::vector<std::string> setup = {
      "ip netns add " + a,
      "ip netns add " + b,
      "ip -n " + a + " link set lo up",
      "ip -n " + b + " link set lo up",
      "ip -n " + a + " link add veth0 type veth peer name veth1 netns " + b,
      "ip -n " + a + " addr add 169.254.77.1/30 dev veth0",
      "ip -n " + b + " addr add " + kTargetAddress + "/30 dev veth1",
      "ip -n " + a + " link set veth0 up",
      "ip -n " + b + " link set veth1 up",
      "ip netns exec " + b + " sh -c 'echo 1 > /proc/sys/net/ipv4/icmp_echo_ignore_all'",
      "ip netns exec " + a + " sh -c 'echo 0 2147483647 > /proc/sys/net/ipv4/ping_group_range'",
  };
  for (const std::string& command : setup)
    if (!Run(command)) {
      whyNot = "cannot set up the test network: " + command;
      return nullptr;  // the destructor removes what was made
    }
  return network;
}

TestNetwork::~TestNetwork() {
  Run("ip netns del " + pinger_);
  Run("ip netns del " + target_);
}

void TestNetwork::Enter(const std::string& name) {
  const int fd = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  const bool entered = fd >= 0 && setns(fd, CLONE_NEWNET) == 0;
  if (fd >= 0) close(fd);
  if (!entered) throw std::runtime_error("cannot enter network namespace " + name);
}

}  // namespace vex::sysinfo
