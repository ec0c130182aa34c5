/*
 * Splits a scanner format string into tokens, one per call: a "%" conversion, a run of scanner
 * white space, or one literal character. NextFormatToken looks at the character at the position
 * and either collects white space or literals itself or hands "%" to Conversion. Conversion reads
 * the "*" and width digits, then the letter, looks it up in kLetters for the kind and the
 * characters a field may hold, and uses SetText and ParseCharSet for a "[...]" set. Every token's
 * text is a view into the format, so the format must outlive the tokens.
 */
#include "format_token.h"

#include <charconv>
#include <string>

namespace vex::lib {
namespace {

[[noreturn]] void BadFormat() { throw ScanError("Bad format string"); }

CharSet CharactersOf(std::string_view characters) {
  CharSet set;
  // The cast to unsigned char keeps characters above 127 from becoming negative bit positions.
  for (char c : characters) set.set(static_cast<unsigned char>(c));
  return set;
}

const CharSet kDigits = CharactersOf("0123456789");
const CharSet kWhiteSpace = CharactersOf("\b\n\r ");

struct Letter {
  char letter;
  ConversionKind kind;
  CharSet accepted;
};

// Each letter gives the conversion kind and the characters its field may hold; "c" takes any
// character, and "s" and "%" take anything but scanner white space.
const Letter kLetters[] = {
    {'c', ConversionKind::Character, CharSet().set()},
    {'d', ConversionKind::Integer, kDigits | CharactersOf("-")},
    {'h', ConversionKind::ShortInteger, kDigits | CharactersOf("-")},
    {'i', ConversionKind::Int64, kDigits | CharactersOf("-")},
    {'u', ConversionKind::Unsigned, kDigits},
    {'e', ConversionKind::Float, kDigits | CharactersOf("+-.Ee")},
    {'f', ConversionKind::Float, kDigits | CharactersOf("+-.Ee")},
    {'g', ConversionKind::Float, kDigits | CharactersOf("+-.Ee")},
    {'m', ConversionKind::Money, kDigits | CharactersOf("-")},
    {'x', ConversionKind::Hex, kDigits | CharactersOf("$-XxABCDEFabcdef")},
    {'p', ConversionKind::Pointer, kDigits | CharactersOf("$-XxABCDEFabcdef")},
    {'s', ConversionKind::String, ~kWhiteSpace},
    {'%', ConversionKind::Percent, ~kWhiteSpace},
};

// The text between "[" and its "]", with the position moved past the "]". A "]" right after the
// "[" belongs to the set, and "\" keeps the next character (also "]") for ParseCharSet.
std::string_view SetText(std::string_view format, std::size_t& position) {
  const std::size_t start = position;
  // Example: for "[]a]" the scan starts at the first "]", skips it as a member, passes "a", stops
  // at the last "]", returns "]a" and leaves the position just past that "]".
  if (position < format.size() && format[position] == ']') ++position;
  for (;;) {
    // A set with no closing "]", or a "\" as the last character, runs off the end and is a bad
    // format.
    if (position >= format.size()) BadFormat();
    if (format[position] == ']') break;
    position += format[position] == '\\' ? 2 : 1;
  }
  return format.substr(start, position++ - start);
}

FormatToken Conversion(std::string_view format, std::size_t& position) {
  // The position is on the "%"; the token's text starts there.
  const std::size_t start = position++;
  FormatToken token;
  std::string width;
  // "*" and width digits may come in any order and mix, so "%*5d", "%5*d" and "%5*3d" (width 53)
  // are all taken.
  for (; position < format.size(); ++position) {
    const char c = format[position];
    if (c == '*') {
      token.assign = false;
    } else if (c >= '0' && c <= '9') {
      width += c;
    } else {
      break;
    }
  }
  // A format ending right after "%", "*" or digits has no conversion letter.
  if (position >= format.size()) BadFormat();
  if (!width.empty()) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), value);
    // A width too large for size_t makes from_chars report an error, which counts as a bad format.
    if (error != std::errc() || end != width.data() + width.size()) BadFormat();
    token.width = value;
  }

  const char letter = format[position++];
  if (letter == '[') {
    token.accepted = ParseCharSet(SetText(format, position));
    token.kind = ConversionKind::String;
    // "%[abc]c" reads a fixed run of characters from the set rather than a string; either case of
    // "c" is taken.
    if (position < format.size() && (format[position] == 'c' || format[position] == 'C')) {
      token.kind = ConversionKind::Character;
      ++position;
    }
  } else {
    const Letter* found = nullptr;
    for (const Letter& candidate : kLetters) {
      if (candidate.letter == letter) found = &candidate;
    }
    if (found == nullptr) BadFormat();
    token.kind = found->kind;
    token.accepted = found->accepted;
  }
  token.text = format.substr(start, position - start);
  // Only a bare "%%" is allowed, so a width, "*" or set on "%" is rejected once the whole token
  // text is known.
  if (token.kind == ConversionKind::Percent && token.text != "%%") BadFormat();
  return token;
}

}  // namespace

bool IsScanWhiteSpace(char c) { return kWhiteSpace.test(static_cast<unsigned char>(c)); }

FormatToken NextFormatToken(std::string_view format, std::size_t& position) {
  // The caller must keep the position inside the format, as the character there is read without a
  // check.
  if (format[position] == '%') return Conversion(format, position);
  FormatToken token;
  const std::size_t start = position++;
  // A white space token swallows the whole run, e.g. "  \r\n" is one token.
  if (IsScanWhiteSpace(format[start])) {
    while (position < format.size() && IsScanWhiteSpace(format[position])) ++position;
    token.kind = ConversionKind::WhiteSpace;
  } else {
    token.kind = ConversionKind::Literal;
    // A literal matches exactly one character, so it accepts any character with width 1; the
    // comparison with its text is left to the caller.
    token.accepted.set();
    token.width = 1;
  }
  token.text = format.substr(start, position - start);
  return token;
}

}  // namespace vex::lib
