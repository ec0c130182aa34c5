// Base64 (RFC 4648, with padding) for Binary values in SOAP.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::dispatch {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// White space anywhere is skipped; nothing for any other character outside the alphabet or
// for a wrong length or padding.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace vex::dispatch
