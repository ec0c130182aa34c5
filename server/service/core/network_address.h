// Callers' source addresses as the host reports them (numeric IPv4 or IPv6, IPv6 possibly in
// brackets): compared by value, so that an IPv4 address a dual-stack listener reports in its
// mapped IPv6 form ("::ffff:10.0.0.5") is the same address as "10.0.0.5".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vex::service {

struct NetworkAddress {
  bool v4 = false;
  std::array<std::uint8_t, 16> bytes{};  // IPv4 in the first four
  bool operator==(const NetworkAddress&) const = default;
};

// None for a text that is not a numeric address.
std::optional<NetworkAddress> ParseNetworkAddress(std::string_view text);

bool IsLoopback(const NetworkAddress& address);

// The block of networks the address belongs to: its /24 for IPv4, its /64 for IPv6, as text
// ("10.1.2.0/24"); empty for a text that is not an address.
std::string NetworkBlock(std::string_view address);

// A caller's address as the limits count callers: an IPv4 address as itself ("10.0.0.5", also for
// its mapped IPv6 form), an IPv6 address by its /64 ("2001:db8:1:2::/64"), which a site is given
// whole; a text that is not an address as it is.
std::string CountedAddress(std::string_view address);

// Whether `address` is one of the addresses in `list` (separated by commas, semicolons or
// blanks). An entry that is not an address matches nothing.
bool AddressListed(std::string_view list, std::string_view address);

}  // namespace vex::service
