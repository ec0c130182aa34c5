// Does a host answer an ICMP echo request? Stateless; safe to call from any number of threads.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

// How long every ping waits for its reply.
inline constexpr std::chrono::milliseconds kPingTimeout{1000};

// Network byte order: the first byte is the first number of the dotted form.
using Ipv4Address = std::array<std::uint8_t, 4>;

// An address as the 32-bit number whose most significant byte is its first byte, and back.
constexpr std::uint32_t Ipv4Value(const Ipv4Address& address) {
  return std::uint32_t{address[0]} << 24 | std::uint32_t{address[1]} << 16 | std::uint32_t{address[2]} << 8 | address[3];
}
constexpr Ipv4Address Ipv4FromValue(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The host's first IPv4 address; a dotted address without a name lookup. 0.0.0.0 when the name
// does not resolve.
Ipv4Address ResolveHostAddress(std::string_view host);

// True when the host answered one echo within kPingTimeout. Uses an ICMP datagram socket where
// net.ipv4.ping_group_range allows it, else a raw socket; when neither can be opened, only this
// machine counts as reachable.
bool PingHost(std::string_view host);

// The addresses that answered one echo each within `timeout`. All requests go out over one
// socket (of the kind PingHost uses) before the wait, so a sweep takes about one time-out
// whatever the number of addresses (at most 65,535 a call). When stopRequested answers true, the
// sweep ends within 50 ms with what answered so far.
std::vector<Ipv4Address> PingAll(std::span<const Ipv4Address> addresses, std::chrono::milliseconds timeout,
                                 const std::function<bool()>& stopRequested = {});

}  // namespace vex::sysinfo
