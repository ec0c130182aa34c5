/*
 * Splits text into runs of equal bold, italic and underline, acting only on the allowed tags and
 * keeping every other character, unknown tags included, as literal text.
 */
#include "platform/report/rich_text.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vex::report {

namespace {

struct Tag {
  std::string name;
  bool closing = false;
};

// A tag of the subset at text[pos] ("<b>", "</i>", "<br/>"), or none.
bool ReadTag(std::string_view text, std::size_t pos, Tag& tag, std::size_t& end) {
  auto close = text.find('>', pos);
  // The tag may span at most 11 characters from "<" to ">", so a stray "<" is not matched with a
  // distant ">"; any attribute leaves a name that is not allowed, so the tag stays literal.
  if (close == std::string_view::npos || close - pos > 10) return false;
  std::string_view inner = text.substr(pos + 1, close - pos - 1);
  tag.closing = inner.starts_with('/');
  if (tag.closing) inner.remove_prefix(1);
  if (inner.ends_with('/')) inner.remove_suffix(1);
  tag.name.clear();
  for (char c : inner) tag.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  static constexpr std::string_view kAllowed[] = {"b", "strong", "i", "em", "u", "br", "p"};
  if (std::find(std::begin(kAllowed), std::end(kAllowed), tag.name) == std::end(kAllowed)) return false;
  end = close + 1;
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  int bold = 0, italic = 0, underline = 0;
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    TextRun style{{}, bold > 0, italic > 0, underline > 0};
    // A piece with the same style as the last run joins it, so neighbouring pieces merge into one
    // run.
    if (runs.empty() || runs.back().bold != style.bold || runs.back().italic != style.italic ||
        runs.back().underline != style.underline)
      runs.push_back(std::move(style));
    runs.back().text += piece;
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Tag tag;
    std::size_t end = 0;
    if (text[i] != '<' || !ReadTag(text, i, tag, end)) continue;
    append(text.substr(start, i - start));
    int delta = tag.closing ? -1 : 1;
    // Each style is a nesting count that never drops below zero: in "<b><b>x</b>y</b>" the y stays
    // bold, and a stray "</b>" is ignored.
    if (tag.name == "b" || tag.name == "strong") bold = std::max(0, bold + delta);
    else if (tag.name == "i" || tag.name == "em") italic = std::max(0, italic + delta);
    else if (tag.name == "u") underline = std::max(0, underline + delta);
    else if (tag.name == "br" || (tag.name == "p" && tag.closing)) append("\n");
    start = end;
    // Resumes just past the tag; start marks the first character not yet appended.
    i = end - 1;
  }
  append(text.substr(start));
  return runs;
}

}  // namespace vex::report
