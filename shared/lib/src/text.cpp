/*
 * Text helpers that work on UTF-8 bytes: trimming and case folding touch ASCII only, while
 * IsBlank, CharacterCount and PadLeft count whole characters. SearchText answers a one-based
 * position, with 0 meaning not found. Several helpers return views into their argument, so the
 * argument must outlive the result.
 */
#include "vex/lib/text.h"

#include <algorithm>
#include <utility>

#include "platform/rpc/utf8_text.h"

namespace vex::lib {
namespace {

// Trims space and all control bytes below it; UTF-8 bytes of 0x80 and up are never trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// The code points IsBlank takes for blank, as closed ranges.
constexpr std::pair<char32_t, char32_t> kBlankRanges[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x115F, 0x1160}, {0x1680, 0x1680},
    {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000},
    {0x3164, 0x3164}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
};

bool IsBlankCodePoint(char32_t code) {
  return std::ranges::any_of(kBlankRanges,
                             [code](const auto& range) { return code >= range.first && code <= range.second; });
}

// The code point of one well-formed character.
char32_t CodePoint(std::string_view character) {
  // The character's byte length, from 1 to 4, selects the mask for the lead byte. Each
  // continuation byte then adds its low six bits.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};  // by length
  char32_t code = static_cast<unsigned char>(character[0]) & kLeadBits[character.size()];
  for (const char c : character.substr(1)) code = (code << 6) | (static_cast<unsigned char>(c) & 0x3F);
  return code;
}

// Without the separator, the whole text is returned unchanged.
std::string_view AfterFirst(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? text : text.substr(at + 1);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// Empty text counts as blank. A malformed character, for which CharacterLength gives 0, makes the
// answer false.
bool IsBlank(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = rpc::CharacterLength(text);
    if (length == 0 || !IsBlankCodePoint(CodePoint(text.substr(0, length)))) return false;
    text.remove_prefix(length);
  }
  return true;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return result;
}

// Texts of different lengths never match, and only ASCII letters are compared without regard to
// case.
bool SameText(std::string_view text1, std::string_view text2) {
  return std::ranges::equal(text1, text2, [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
}

bool SameTrimmedText(std::string_view text1, std::string_view text2) { return SameText(Trim(text1), Trim(text2)); }

bool IsWordBreak(char c) { return static_cast<unsigned char>(c) < 33; }

// The case-insensitive search runs on upper-cased copies; the views are pointed at those copies,
// which live until the function returns. For "cat" in "concat cat" with whole words, the hit at 3
// follows 'n' and is skipped, so the search resumes at 6, finds 7, and returns 8.
std::size_t SearchText(std::string_view pattern, std::string_view text, std::uint8_t options) {
  if (pattern.empty()) return 0;
  std::string upperPattern;
  std::string upperText;
  if (options & kSearchIgnoreCase) {
    upperPattern = UpperAscii(pattern);
    upperText = UpperAscii(text);
    pattern = upperPattern;
    text = upperText;
  }
  for (std::size_t from = 0;;) {
    const std::size_t hit = text.find(pattern, from);
    if (hit == std::string_view::npos) return 0;
    if (!(options & kSearchWholeWords)) return hit + 1;
    const std::size_t end = hit + pattern.size();
    // The real neighbours in the whole text decide, also for a hit after a rejected one.
    const bool breakBefore = hit == 0 || IsWordBreak(text[hit - 1]);
    const bool breakAfter = end == text.size() || IsWordBreak(text[end]);
    if (breakBefore && breakAfter) return hit + 1;
    // Searching resumes after the rejected hit, so matches that overlap it are not tried.
    from = end;
  }
}

// Counts every byte that is not a UTF-8 continuation byte, so each character counts once.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// length is in characters, not bytes; the fill character is prepended until the count is reached.
std::string PadLeft(std::string_view text, std::size_t length, char fill) {
  const std::size_t characters = CharacterCount(text);
  if (characters >= length) return std::string(text);
  return std::string(length - characters, fill) + std::string(text);
}

std::string Shortened(std::string_view value, std::size_t characters) {
  const std::size_t end = rpc::FirstCharactersSize(value, characters);
  // "..." is appended only when characters were actually cut off.
  return std::string(value.substr(0, end)) + (end < value.size() ? "..." : "");
}

std::string Quoted(std::string_view value) { return "\"" + Shortened(value) + "\""; }

std::string OneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return line;
}

// Only checks that the trimmed text has an '@' with at least one character before it and one after
// it. "a@b" passes, while "@b" and "a@" do not.
bool IsEmailAddress(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  const std::size_t at = trimmed.find('@');
  return at != std::string_view::npos && at >= 1 && at + 1 < trimmed.size();
}

std::string_view StripPrefix(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// Removes one leading pair of backslashes.
std::string_view StripUNCPrefix(std::string_view name) { return StripPrefix(name, "\\\\"); }

std::string_view GetMediaType(std::string_view contentType) {
  // Keeps the text before the first ';', but never more than 32 bytes, and trims nothing.
  return contentType.substr(0, std::min(contentType.find(';'), std::size_t{32}));
}

// Drops everything up to the second '_': "1_2_report.pdf" gives "report.pdf". When there are fewer
// underscores, only as many as exist are passed, so "a_b" gives "b".
std::string_view StripAttachmentPrefix(std::string_view fileName) { return AfterFirst(AfterFirst(fileName, '_'), '_'); }

}  // namespace vex::lib
