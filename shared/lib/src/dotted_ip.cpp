/*
 * Converts IPv4 addresses between dotted text and a 32-bit integer with the first field in the top
 * byte. Parsing reads exactly four numbers through Sscanf and refuses trailing text and fields
 * outside 0 to 255.
 */
#include "vex/lib/dotted_ip.h"

#include <algorithm>

#include "vex/lib/format_scanner.h"

namespace vex::lib {

std::string IPToStr(std::int32_t address) {
  // Working on the unsigned bits keeps the shifts free of sign, so an address with its top bit set
  // still prints its first field as 192 and not as a negative number.
  const auto bits = static_cast<std::uint32_t>(address);
  return std::to_string(bits >> 24) + "." + std::to_string((bits >> 16) & 0xFF) + "." +
         std::to_string((bits >> 8) & 0xFF) + "." + std::to_string(bits & 0xFF);
}

std::optional<std::array<int, 4>> ParseDottedIP(std::string_view text) {
  std::array<int, 4> parts{};
  std::string rest;
  // A fifth field means more text after the address ("1.2.3.4.5", "1.2.3.4abc").
  if (Sscanf(text, "%d.%d.%d.%d%s", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4) return std::nullopt;
  if (!std::ranges::all_of(parts, [](int part) { return part >= 0 && part <= 255; })) return std::nullopt;
  return parts;
}

std::optional<std::int32_t> StrToIP(std::string_view text) {
  const auto parts = ParseDottedIP(text);
  if (!parts) return std::nullopt;
  std::uint32_t bits = 0;
  for (int part : *parts) bits = (bits << 8) | static_cast<std::uint32_t>(part);
  return static_cast<std::int32_t>(bits);
}

}  // namespace vex::lib
