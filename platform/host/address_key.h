// The key by which the host's limits count a client: an IPv4 address, or an IPv6 address's /64
// network, which a site is given whole (so one site cannot pass for many by drawing addresses).
#pragma once

#include <sys/socket.h>

#include <string>

namespace vex::host {

// The key of the address `address` belongs to; empty for a family that is neither.
std::string AddressKey(const sockaddr* address);

}  // namespace vex::host
