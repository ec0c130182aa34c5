/*
 * Parses numeric addresses with inet_pton into NetworkAddress, folding IPv4-mapped IPv6 into plain
 * IPv4. From that parsed form it derives the loopback test, the /24 or /64 block text, the counted
 * form of a caller's address and membership in a separated list. Each function parses its text
 * again.
 */
#include "server/service/core/network_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace vex::service {

std::optional<NetworkAddress> ParseNetworkAddress(std::string_view text) {
  // Brackets are stripped only when both are present and something lies between them: "[::1]"
  // becomes "::1".
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  const std::string host(text);
  NetworkAddress address;
  // IPv4 is tried first; its four bytes land in the first four of bytes and the rest stay zero.
  if (inet_pton(AF_INET, host.c_str(), address.bytes.data()) == 1) {
    address.v4 = true;
    return address;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return std::nullopt;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    address.v4 = true;
    std::memcpy(address.bytes.data(), &v6.s6_addr[12], 4);
  } else {
    std::memcpy(address.bytes.data(), v6.s6_addr, 16);
  }
  return address;
}

bool IsLoopback(const NetworkAddress& address) {
  if (address.v4) return address.bytes[0] == 127;
  static constexpr std::array<std::uint8_t, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return address.bytes == kLoopback;
}

namespace {

// The address with all but its first `bits` set to zero, as text with its prefix length.
std::string Network(NetworkAddress address, std::size_t bits) {
  const std::size_t bytes = bits / 8;
  std::memset(address.bytes.data() + bytes, 0, address.bytes.size() - bytes);
  char printed[INET6_ADDRSTRLEN] = "";
  inet_ntop(address.v4 ? AF_INET : AF_INET6, address.bytes.data(), printed, sizeof printed);
  return std::string(printed) + "/" + std::to_string(bits);
}

}  // namespace

std::string NetworkBlock(std::string_view text) {
  const std::optional<NetworkAddress> address = ParseNetworkAddress(text);
  if (!address) return {};
  return Network(*address, address->v4 ? 24 : 64);
}

std::string CountedAddress(std::string_view text) {
  const std::optional<NetworkAddress> address = ParseNetworkAddress(text);
  if (!address) return std::string(text);
  // IPv6 is counted by its /64 but IPv4 by the whole address; printing through inet_ntop turns a
  // mapped form into dotted IPv4.
  if (!address->v4) return Network(*address, 64);
  char printed[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, address->bytes.data(), printed, sizeof printed);
  return printed;
}

bool AddressListed(std::string_view list, std::string_view text) {
  const std::optional<NetworkAddress> address = ParseNetworkAddress(text);
  if (!address) return false;
  constexpr std::string_view kSeparators = ",; \t";
  for (std::size_t start = 0; start < list.size();) {
    // At the last entry find_first_of gives npos, which min turns into the list's end; an empty
    // entry between adjacent separators is skipped, and entries compare by value, so a mapped form
    // matches its IPv4 entry.
    const std::size_t end = std::min(list.find_first_of(kSeparators, start), list.size());
    if (end > start && ParseNetworkAddress(list.substr(start, end - start)) == address) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace vex::service
