#include "platform/host/address_key.h"

#include <netinet/in.h>

namespace vex::host {

std::string AddressKey(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto& ipv4 = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    return std::string(reinterpret_cast<const char*>(&ipv4), sizeof ipv4);
  }
  if (address->sa_family != AF_INET6) return {};
  const in6_addr& ipv6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  // An IPv4 client of a socket listening on both families keeps its IPv4 key.
  if (IN6_IS_ADDR_V4MAPPED(&ipv6)) return std::string(reinterpret_cast<const char*>(ipv6.s6_addr) + 12, 4);
  return std::string(reinterpret_cast<const char*>(ipv6.s6_addr), 8);
}

}  // namespace vex::host
