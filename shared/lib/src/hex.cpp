/*
 * Converts between hexadecimal text and integers or bytes. Bytes are written as two uppercase
 * digits each, and text is read by checking every digit here before handing it to ParseInt32 with
 * a "$" prefix.
 */
#include "vex/lib/hex.h"

#include <algorithm>

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::int32_t HexToInt(std::string_view hex) {
  // Digits only: ParseInt32 would also take a sign or a second prefix.
  if (std::ranges::all_of(hex, IsHexDigit)) {
    // ParseInt32 failing, for example on a value too large for 32 bits, falls through to the same
    // ConversionError.
    if (auto value = ParseInt32("$" + std::string(hex))) return *value;
  }
  throw ConversionError("'" + std::string(hex) + "' is not a valid hexadecimal value");
}

std::vector<std::uint8_t> HexToBytes(std::string_view hex, std::size_t capacity) {
  std::vector<std::uint8_t> bytes;
  // Odd-length text gives no bytes at all, not a partial result.
  if (hex.size() % 2 != 0) return bytes;
  // At most capacity bytes are read, so "A1B2C3" with capacity 2 gives {0xA1, 0xB2} and the rest
  // is ignored.
  for (std::size_t at = 0; at < hex.size() && bytes.size() < capacity; at += 2) {
    const std::string_view pair = hex.substr(at, 2);
    // Any bad pair discards the bytes already read and returns an empty vector.
    if (!std::ranges::all_of(pair, IsHexDigit)) return {};
    bytes.push_back(static_cast<std::uint8_t>(HexToInt(pair)));
  }
  return bytes;
}

std::string ByteToHex(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) hex += ByteToHex(byte);
  return hex;
}

}  // namespace vex::lib
