/*
 * Lowers a user name one character at a time: each UTF-8 sequence is decoded to a code point,
 * lowered through a C.UTF-8 locale, and encoded again, while bytes that start no character are
 * copied through. The locale is a function-local static, made on first use and shared by every
 * later call.
 */
#include "server/service/core/name_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/rpc/utf8_text.h"

namespace vex::service {
namespace {

// Takes the bytes of one character as CharacterLength measured them; the lead byte's length marker
// is masked off and each continuation byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 =
// 0xE9.
char32_t Decoded(std::string_view character) {
  const auto byte = [&](std::size_t at) { return static_cast<char32_t>(static_cast<unsigned char>(character[at])); };
  switch (character.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

// The inverse of Decoded: 0xE9 is below 0x800, so it becomes 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29
// = 0xA9.
void AppendEncoded(std::string& text, char32_t c) {
  const auto put = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
  }
}

// The locale the database's lower() follows, freed with the library that holds it; without it,
// ASCII letters are lowered alone.
struct Utf8Locale {
  locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  ~Utf8Locale() {
    if (locale != locale_t{}) freelocale(locale);
  }
};

char32_t Lowered(char32_t c) {
  static const Utf8Locale utf8;
  if (utf8.locale != locale_t{}) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8.locale));
  // Without the locale, only A to Z are lowered, by adding 32.
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

}  // namespace

std::string LoweredName(std::string_view name) {
  std::string lowered;
  lowered.reserve(name.size());
  while (!name.empty()) {
    const std::size_t length = rpc::CharacterLength(name);
    // A byte that CharacterLength does not take as a character start is copied unchanged and the
    // scan moves one byte on, so malformed input never stops the loop.
    if (length == 0) {
      lowered.push_back(name.front());
      name.remove_prefix(1);
      continue;
    }
    AppendEncoded(lowered, Lowered(Decoded(name.substr(0, length))));
    name.remove_prefix(length);
  }
  return lowered;
}

}  // namespace vex::service
