/*
 * Escapes the characters that could break an ini line, or the escape itself, as '%' plus the
 * byte's hexadecimal from ByteToHex. Decoding reverses only those exact sequences.
 */
#include "vex/settings/setting_text.h"

#include <algorithm>
#include <cstdint>

#include "vex/lib/hex.h"

namespace vex {
namespace {

// The explicit length of 8 keeps the trailing NUL in the set; built from the literal alone, the
// view would stop before it.
constexpr std::string_view kEscaped("[]=%\"\n\r\0", 8);

std::string EscapeOf(char c) { return '%' + lib::ByteToHex(static_cast<std::uint8_t>(c)); }

}  // namespace

std::string EncodeSettingText(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (kEscaped.find(c) != std::string_view::npos) {
      encoded += EscapeOf(c);
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string DecodeSettingText(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Only a three-character run equal to the EscapeOf output of an escaped character decodes. Any
    // other '%' is copied through as it stands.
    const auto escape = text.substr(i, 3);
    const auto match = escape.size() == 3 && escape[0] == '%'
                           ? std::find_if(kEscaped.begin(), kEscaped.end(),
                                          [&](char c) { return EscapeOf(c) == escape; })
                           : kEscaped.end();
    if (match != kEscaped.end()) {
      decoded += *match;
      i += 3;
    } else {
      decoded += text[i++];
    }
  }
  return decoded;
}

}  // namespace vex
