// Does a host answer an ICMP echo request? Stateless; safe to call from any number of threads.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace vex::sysinfo {

// How long every ping waits for its reply.
inline constexpr std::chrono::milliseconds kPingTimeout{1000};

// Network byte order: the first byte is the first number of the dotted form.
using Ipv4Address = std::array<std::uint8_t, 4>;

// The host's first IPv4 address; a dotted address without a name lookup. 0.0.0.0 when the name
// does not resolve.
Ipv4Address ResolveHostAddress(std::string_view host);

// True when the host answered one echo within kPingTimeout. Uses an ICMP datagram socket where
// net.ipv4.ping_group_range allows it, else a raw socket; when neither can be opened, only this
// machine counts as reachable.
bool PingHost(std::string_view host);

}  // namespace vex::sysinfo
