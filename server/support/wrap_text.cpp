/*
 * Wraps text in one left-to-right scan. pos walks the text a character at a time, col counts
 * characters on the current line, breakPos marks the last break character or the end of an
 * existing break, and linePos is where the line not yet copied begins. When an existing break is
 * met, or col passes maxCol with a break inside the line, the text from linePos to breakPos is
 * copied out and the scan goes on.
 */
#include "server/support/wrap_text.h"

#include "vex/lib/text.h"

namespace vex {
namespace {

// Bytes of the UTF-8 character that starts with this byte; 1 for anything else, so that broken
// text is still walked byte by byte.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  // Leads of 0xF8 and above give 1.
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

long CharacterCount(std::string_view text) {
  long count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

// Positions are 1-based, as the text's columns are.
std::string WrapMessageText(std::string_view text, std::string_view breakStr,
                            std::string_view breakChars, int maxCol) {
  const size_t length = text.size();
  auto at = [&](size_t position) { return text[position - 1]; };
  auto isBreakChar = [&](char c) { return breakChars.find(c) != std::string_view::npos; };
  size_t pos = 1;
  size_t linePos = 1;
  size_t breakPos = 0;
  long col = 1;
  bool existingBreak = false;
  std::string result;
  while (pos <= length) {
    const char c = at(pos);
    const size_t charLength = CharacterLength(static_cast<unsigned char>(c));
    if (charLength > 1) {
      // The min keeps a character cut short at the end of the text within bounds: a three-byte
      // lead as the last byte moves pos only by the ++pos below.
      pos += std::min(charLength, length - pos + 1) - 1;  // one column for the whole character
    } else if (!breakStr.empty() && c == breakStr.front()) {
      existingBreak = lib::SameText(text.substr(pos - 1, breakStr.size()), breakStr);
      if (existingBreak) {
        pos += breakStr.size() - 1;
        breakPos = pos;
      }
    } else if (isBreakChar(c)) {
      breakPos = pos;
    }
    ++pos;
    ++col;
    // Requiring breakPos > linePos keeps a word longer than the limit whole. For "well-known-word"
    // at 6, col reaches 7 at the "k", breakPos is 5, and "well-" is copied out.
    if (existingBreak || (col > maxCol && breakPos > linePos)) {
      // Characters already scanned past the break begin the new line's count; in that example, "k"
      // gives col 2.
      col = 1 + CharacterCount(text.substr(breakPos, pos - 1 - breakPos));
      result += text.substr(linePos - 1, breakPos - linePos + 1);
      // The scan steps over break characters and CR LF pairs, but linePos stays at breakPos + 1,
      // so they are still copied at the start of the next line and add no columns.
      while (pos <= length) {
        if (isBreakChar(at(pos))) {
          ++pos;
        } else if (text.substr(pos - 1, 2) == "\r\n") {
          pos += 2;
        } else {
          break;
        }
      }
      if (!existingBreak && pos < length) result += breakStr;
      ++breakPos;
      linePos = breakPos;
      existingBreak = false;
    }
  }
  result += text.substr(linePos - 1);
  return result;
}

}  // namespace vex
