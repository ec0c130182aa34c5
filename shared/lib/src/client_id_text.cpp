/*
 * Converts client id bytes to and from the braced hex text
 * "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", with a hyphen after the bytes HyphenAfter names.
 * Writing uses ByteToHex; reading accepts hex digits in either case.
 */
#include "vex/lib/client_id_text.h"

#include "vex/lib/hex.h"

namespace vex::lib {
namespace {

// Byte positions after which the text form puts a hyphen.
constexpr bool HyphenAfter(size_t byte) { return byte == 3 || byte == 5 || byte == 7 || byte == 9; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ClientIdText(const ClientIdBytes& id) {
  std::string text = "{";
  for (size_t i = 0; i < id.size(); ++i) {
    text += ByteToHex(id[i]);
    if (HyphenAfter(i)) text += '-';
  }
  return text + "}";
}

std::optional<ClientIdBytes> ParseClientId(std::string_view text) {
  // The braces are optional: a braced 38-character text is cut to its 36 inner characters, and any
  // other length fails below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}')
    text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  ClientIdBytes id{};
  size_t pos = 0;
  for (size_t i = 0; i < id.size(); ++i) {
    int high = DigitValue(text[pos]);
    int low = DigitValue(text[pos + 1]);
    // Each byte takes two hex digits; a non-hex character anywhere gives nullopt.
    if (high < 0 || low < 0) return std::nullopt;
    id[i] = static_cast<uint8_t>(high << 4 | low);
    pos += 2;
    // A hyphen must stand exactly after bytes 3, 5, 7 and 9, so a misplaced hyphen fails as well.
    if (HyphenAfter(i) && text[pos++] != '-') return std::nullopt;
  }
  return id;
}

}  // namespace vex::lib
