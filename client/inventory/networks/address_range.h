// A network's IPv4 range as the user types it: two dotted addresses, put in order as unsigned
// 32-bit numbers (a range across 128.0.0.0 is not reversed), with the number of addresses a
// sweep would ping. The table keeps each bound's 32 bits in a signed integer column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vex::client {

struct AddressRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;

  std::uint64_t Count() const { return std::uint64_t{last} - first + 1; }
  // The stored forms of the bounds (first octet most significant).
  std::int32_t StoredFirst() const { return static_cast<std::int32_t>(first); }
  std::int32_t StoredLast() const { return static_cast<std::int32_t>(last); }
};

// Ranges with more addresses than this ask before they are kept: a sweep pings every one.
inline constexpr std::uint64_t kLargeRange = 65536;

std::optional<std::uint32_t> ParseAddress(std::string_view text);
std::string AddressText(std::uint32_t address);

// The range of the two texts in order, or the first text that is no dotted address.
std::variant<AddressRange, std::string> RangeOfTexts(const std::string& from, const std::string& to);

// A stored bound (Null: 0) as an address.
std::uint32_t StoredAddress(std::optional<std::int32_t> stored);

}  // namespace vex::client
