#include "vex/sysinfo/ping.h"

#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <string>

#include "icmp_echo.h"
#include "local_address.h"

namespace vex::sysinfo {

Ipv4Address ResolveHostAddress(std::string_view host) {
  Ipv4Address address{};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0) return address;
  if (found && found->ai_addr) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    std::memcpy(address.data(), &ipv4->sin_addr, address.size());
  }
  freeaddrinfo(found);
  return address;
}

bool PingHost(std::string_view host) {
  const Ipv4Address address = ResolveHostAddress(host);
  if (address == Ipv4Address{}) return false;
  auto socket = IcmpSocket::OpenAny();
  // Without ICMP permission the machine can still vouch for itself.
  if (!socket) return IsLocalAddress(address);
  return socket->Echo(address, kPingTimeout);
}

}  // namespace vex::sysinfo
