/*
 * Resolves host names to IPv4 addresses and tests whether hosts answer ICMP echoes. When no ICMP
 * socket can be opened, it counts only this machine's own addresses as answering.
 */
#include "vex/sysinfo/ping.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <netdb.h>
#include <netinet/in.h>
#include <string>

#include "icmp_echo.h"
#include "local_address.h"

namespace vex::sysinfo {

Ipv4Address ResolveHostAddress(std::string_view host) {
  // The value-initialised address is what a failed or empty lookup returns, and PingHost treats it
  // as unresolved.
  Ipv4Address address{};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0) return address;
  // Only the first address the lookup returns is used.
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

std::vector<Ipv4Address> PingAll(std::span<const Ipv4Address> addresses, std::chrono::milliseconds timeout,
                                 const std::function<bool()>& stopRequested) {
  std::vector<Ipv4Address> answered;
  auto socket = IcmpSocket::OpenAny();
  if (!socket) {
    // With no socket this uses the same fallback as PingHost, keeping only local addresses, in
    // input order.
    std::copy_if(addresses.begin(), addresses.end(), std::back_inserter(answered), IsLocalAddress);
    return answered;
  }
  // replied holds one flag for each address, at the same index, so the answered addresses keep
  // their input order.
  const std::vector<bool> replied = socket->EchoAll(addresses, timeout, stopRequested);
  for (std::size_t i = 0; i < addresses.size(); ++i)
    if (replied[i]) answered.push_back(addresses[i]);
  return answered;
}

}  // namespace vex::sysinfo
