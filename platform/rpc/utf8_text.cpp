/*
 * Checks UTF-8 against the well-formed byte ranges. CharacterLength takes a length and the allowed
 * range of the second byte from the lead byte, then requires the rest to be continuation bytes.
 * FirstCharactersSize and WhyNotText both step through the text with it.
 */
#include "platform/rpc/utf8_text.h"

#include <algorithm>

namespace vex::rpc {
namespace {

// A position past the end counts as out of range, so a character cut short by the end of the text
// is ill-formed.
bool InRange(std::string_view text, std::size_t at, unsigned char low, unsigned char high) {
  if (at >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  // Leads C0 and C1 are left out because they can only start overlong two-byte forms; for example,
  // C0 AF gives 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 the next byte must be A0 or more, which rules out overlong three-byte forms.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 the next byte must be 90 or more, for the same reason at four bytes.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (!InRange(text, 1, low, high)) return 0;
  for (std::size_t at = 2; at < length; ++at)
    if (!InRange(text, at, 0x80, 0xBF)) return 0;
  return length;
}

std::size_t FirstCharactersSize(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < characters; ++count)
    end += std::max<std::size_t>(CharacterLength(text.substr(end)), 1);
  return end;
}

std::string WhyNotText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // NUL is tested first because CharacterLength treats it as a well-formed one-byte character.
    if (text[at] == '\0') return "byte " + std::to_string(at + 1) + " is a NUL";
    const std::size_t length = CharacterLength(text.substr(at));
    if (length == 0) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(text[at]);
      // For 0xE9, the high digit is kDigits[14] and the low is kDigits[9], which gives "E9"; at
      // counts from 0, so 1 is added to count from 1.
      return "byte " + std::to_string(at + 1) + " (0x" + kDigits[byte >> 4] + kDigits[byte & 0xF] + ") is not UTF-8";
    }
    at += length;
  }
  return {};
}

}  // namespace vex::rpc
