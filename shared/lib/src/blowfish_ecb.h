// Blowfish in ECB mode over whole 8-byte blocks, through Nettle. Each block is read as two 32-bit
// halves in big-endian order, as in the cipher's published test vectors.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vex::lib {

// The key has 8 to 56 bytes and the data a multiple of 8 bytes; both are the caller's to ensure.
void BlowfishEcbEncrypt(std::string_view key, std::span<std::uint8_t> data);
void BlowfishEcbDecrypt(std::string_view key, std::span<std::uint8_t> data);

}  // namespace vex::lib
