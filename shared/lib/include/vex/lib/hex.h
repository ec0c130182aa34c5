// Hexadecimal text of integers and bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::lib {

// 1 to 8 significant hexadecimal digits of either case; 80000000 to FFFFFFFF give the negative
// numbers with the same bits. Raises ConversionError otherwise.
std::int32_t HexToInt(std::string_view hex);

// Pairs of hexadecimal digits to bytes, at most `capacity` of them. Empty for an odd number of
// digits or a pair that is not hexadecimal.
std::vector<std::uint8_t> HexToBytes(std::string_view hex, std::size_t capacity);

// Two upper-case digits per byte.
std::string ByteToHex(std::uint8_t byte);
std::string BytesToHex(std::span<const std::uint8_t> bytes);

}  // namespace vex::lib
