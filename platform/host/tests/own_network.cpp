#include "platform/host/tests/own_network.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace vex::host::testing {
namespace {

// The kernel's request to add an IPv6 address (linux/ipv6.h, whose other names clash with libc's).
struct AddressRequest {
  in6_addr address;
  std::uint32_t prefix_length;
  int interface_index;
};

// Waits until `text` can be bound: the kernel keeps a new IPv6 address tentative until its
// address work has run, which on a busy machine comes after the address was added.
bool Bindable(const std::string& text) {
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  if (inet_pton(AF_INET6, text.c_str(), &address.sin6_addr) != 1) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    const int sock = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return false;
    const bool bound = bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    close(sock);
    if (bound) return true;
    if (error != EADDRNOTAVAIL) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Brings the loopback up and gives it the addresses, each ready to be bound; an empty answer when
// that worked.
std::string SetUpLoopback(const std::vector<std::string>& ipv6_addresses) {
  const int sock = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return std::string("no socket: ") + std::strerror(errno);
  std::string fault;
  ifreq loopback{};
  std::strcpy(loopback.ifr_name, "lo");
  if (ioctl(sock, SIOCGIFFLAGS, &loopback) != 0) fault = "cannot read the loopback's flags";
  loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
  if (fault.empty() && ioctl(sock, SIOCSIFFLAGS, &loopback) != 0) fault = "cannot bring the loopback up";
  if (fault.empty() && ioctl(sock, SIOCGIFINDEX, &loopback) != 0) fault = "cannot find the loopback";
  for (const std::string& text : ipv6_addresses) {
    if (!fault.empty()) break;
    AddressRequest request{};
    request.prefix_length = 128;
    request.interface_index = loopback.ifr_ifindex;
    if (inet_pton(AF_INET6, text.c_str(), &request.address) != 1 || ioctl(sock, SIOCSIFADDR, &request) != 0)
      fault = "cannot add " + text;
    else if (!Bindable(text))
      fault = "cannot bind " + text;
  }
  if (!fault.empty()) fault += std::string(": ") + std::strerror(errno);
  close(sock);
  return fault;
}

}  // namespace

bool RunInOwnNetwork(const std::vector<std::string>& ipv6_addresses, const std::function<void()>& action,
                     std::string& why_not) {
  bool made = false;
  std::thread([&] {
    // The thread alone moves; the test's other threads stay in the machine's network.
    if (unshare(CLONE_NEWNET) != 0) {
      why_not = std::string("cannot make a network namespace: ") + std::strerror(errno);
      return;
    }
    why_not = SetUpLoopback(ipv6_addresses);
    if (!why_not.empty()) return;
    made = true;
    action();
  }).join();
  return made;
}

}  // namespace vex::host::testing
