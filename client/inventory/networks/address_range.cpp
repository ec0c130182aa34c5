#include "client/inventory/networks/address_range.h"

#include <utility>

#include "vex/lib/dotted_ip.h"

namespace vex::client {

std::optional<std::uint32_t> ParseAddress(std::string_view text) {
  const auto stored = lib::StrToIP(text);
  if (!stored) return std::nullopt;
  return static_cast<std::uint32_t>(*stored);
}

std::string AddressText(std::uint32_t address) { return lib::IPToStr(static_cast<std::int32_t>(address)); }

std::variant<AddressRange, std::string> RangeOfTexts(const std::string& from, const std::string& to) {
  const auto first = ParseAddress(from);
  if (!first) return from;
  const auto last = ParseAddress(to);
  if (!last) return to;
  AddressRange range{*first, *last};
  if (range.first > range.last) std::swap(range.first, range.last);
  return range;
}

std::uint32_t StoredAddress(std::optional<std::int32_t> stored) {
  return static_cast<std::uint32_t>(stored.value_or(0));
}

}  // namespace vex::client
