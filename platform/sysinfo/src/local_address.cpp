/*
 * Treats an IPv4 address as this machine's when it is in the 127 network or equals the IPv4
 * address of one of the interfaces that getifaddrs lists.
 */
#include "local_address.h"

#include <cstring>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace vex::sysinfo {

bool IsLocalAddress(const Ipv4Address& address) {
  constexpr std::uint8_t kLoopbackNetwork = 127;
  if (address[0] == kLoopbackNetwork) return true;
  ifaddrs* interfaces = nullptr;
  // When the interfaces cannot be listed, only loopback counts as local; the loop stops at the
  // first match, and the list is freed either way.
  if (getifaddrs(&interfaces) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    found = std::memcmp(&ipv4->sin_addr, address.data(), address.size()) == 0;
  }
  freeifaddrs(interfaces);
  return found;
}

}  // namespace vex::sysinfo
