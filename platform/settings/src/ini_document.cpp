/*
 * Keeps an ini text as its lines, each without its LF and one trailing CR, and answers every
 * lookup and edit by scanning them again: SectionName and SplitKeyLine classify a line, Value
 * reads through them, SetValue rewrites or inserts one line and leaves every other as it was, and
 * Text joins them back with LF. CR LF line ends therefore come back as LF, and a text without a
 * final LF gains one.
 */
#include "vex/settings/ini_document.h"

#include <stdexcept>

#include "vex/lib/text.h"

namespace vex {
namespace {

// Only spaces and tabs count as blanks; an all-blank text gives the empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A section header's name, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const auto trimmed = TrimBlanks(line);
  // "[ a ]" names "a"; "[]" names the empty section; "[a]x" is no header.
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
  return TrimBlanks(trimmed.substr(1, trimmed.size() - 2));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  const auto trimmed = TrimBlanks(line);
  // A line that starts with "[" but is no header is no key line either, so "[a" stays malformed.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' ||
      trimmed.front() == '[')
    return std::nullopt;
  // The split is at the first "=", so a value may hold "=" and "=x" is a key line with an empty
  // key.
  const auto equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1))};
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length keeps the NUL in the set; the literal alone would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  const bool outerBlank = value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                          value.back() == '\t';
  const bool outerQuotes = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  // Both cases would change on reading: outer blanks are trimmed and one pair of outer quotes
  // stripped, so the value "a" in quotes is written with a second pair and read back with one.
  return outerBlank || outerQuotes;
}

void CheckName(std::string_view what, std::string_view name) {
  // Blanks around a name would be trimmed on reading, and these characters could turn the line
  // into a header or comment or move its split.
  if (name.empty() || name != TrimBlanks(name) || HasLineBreakOrNul(name) ||
      name.find_first_of("=[];#") != std::string_view::npos)
    throw std::invalid_argument("Invalid ini " + std::string(what) + " name " + lib::Quoted(name));
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    document.lines_.emplace_back(line);
    // A text ending in LF gives no empty last line: "a\n" is one line, "a\n\n" two.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return document;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  bool inSection = false;
  for (const auto& line : lines_) {
    if (const auto name = SectionName(line)) {
      // Each header sets the flag again, so a key is found in a later section of the same name
      // too.
      inSection = lib::SameText(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto keyLine = SplitKeyLine(line);
    if (!keyLine || !lib::SameText(keyLine->key, key)) continue;
    auto value = keyLine->value;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

void IniDocument::SetValue(std::string_view section, std::string_view key,
                           std::string_view value) {
  CheckName("section", section);
  CheckName("key", key);
  if (HasLineBreakOrNul(value))
    throw std::invalid_argument("The value of " + lib::Quoted(key) +
                                " holds a line break or NUL, which an ini line cannot hold");
  std::string line(key);
  line += '=';
  if (NeedsQuotes(value)) {
    line.append(1, '"').append(value).append(1, '"');
  } else {
    line += value;
  }

  // Where the section's last non-blank line stands, to append a new key behind it.
  std::optional<size_t> sectionEnd;
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i])) {
      // Only the first matching section is edited; a later one of the same name is never reached.
      if (inSection) break;
      inSection = lib::SameText(*name, section);
      // Starting at the header puts a key for an empty section right below it.
      if (inSection) sectionEnd = i;
      continue;
    }
    if (!inSection) continue;
    const auto keyLine = SplitKeyLine(lines_[i]);
    if (keyLine && lib::SameText(keyLine->key, key)) {
      lines_[i] = std::move(line);
      return;
    }
    // Trailing blank lines are skipped, so "[S]", "a=1", "", "[T]" becomes "[S]", "a=1", "b=2",
    // "", "[T]" when b is added.
    if (!TrimBlanks(lines_[i]).empty()) sectionEnd = i;
  }
  if (sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd + 1), std::move(line));
    return;
  }
  // A blank line separates the new section from non-blank text above it.
  if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(std::move(line));
}

std::string IniDocument::Text() const {
  std::string text;
  for (const auto& line : lines_) text.append(line).append(1, '\n');
  return text;
}

std::size_t IniDocument::FirstMalformedLine() const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto trimmed = TrimBlanks(lines_[i]);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
    if (!SectionName(trimmed) && !SplitKeyLine(trimmed)) return i + 1;
  }
  return 0;
}

}  // namespace vex
