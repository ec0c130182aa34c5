/*
 * Encodes bytes as padded Base64 and decodes it back. The decode table maps each of the 64
 * alphabet characters to its index, and every other byte maps to -1. Decoding works through the
 * text in one pass, building 24-bit groups and checking the length and padding at the end.
 */
#include "server/dispatch/base64.h"

#include <array>

namespace vex::dispatch {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
// The table is built at compile time from kAlphabet, so the two can never disagree.
constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make a 24-bit group, which is cut into four 6-bit indexes starting from the top.
    std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[group >> shift & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two trailing bytes are padded out. For example, bytes 0x4D 0x61 give group 0x4D6100,
    // whose indexes 19, 22 and 4 produce "TWE=".
    std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    text += '=';
  }
  return text;
}

// Decoded as the text is read, so that a large value costs its bytes and no copy of its text.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  std::size_t count = 0;    // digits and padding read, blanks left out
  std::size_t padding = 0;  // at the end only, at most two
  for (const char c : text) {
    if (IsSpace(c)) continue;
    ++count;
    if (c == '=') {
      // A '=' also counts toward the four-character length, but the continue skips the byte flush.
      // This is why a padded final group is emptied after the loop instead.
      if (++padding > 2) return std::nullopt;
      continue;
    }
    const std::int8_t value = kDecode[static_cast<unsigned char>(c)];
    // Any digit after a '=' is rejected, so padding can appear only at the end.
    if (value < 0 || padding > 0) return std::nullopt;
    // group is never reset. Older bits shift out past 32 bits, and the casts take only the low 24
    // bits.
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (count % 4 == 0) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
    }
  }
  // The length check also catches input that has no padding but is cut short.
  if (count % 4 != 0) return std::nullopt;
  if (padding == 1) {  // 3 digits: 18 bits, 2 bytes
    // For "TWE=", group is (19<<12)|(22<<6)|4 = 79236. Shifting right by 10 gives 77 and by 2
    // gives 97 after the cast, which decodes to "Ma".
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  } else if (padding == 2) {  // 2 digits: 12 bits, 1 byte
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  }
  return bytes;
}

}  // namespace vex::dispatch
