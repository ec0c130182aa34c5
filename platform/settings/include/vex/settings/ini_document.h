// In-memory ini text: sections of key=value lines, looked up without regard to ASCII case.
// Untouched lines (comments, other sections, unknown keys) are kept as they were, so that
// rewriting one value never disturbs the rest of a hand-edited file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  // The value of the first matching key of the first matching section, without the blanks
  // around it and without one pair of enclosing double quotes.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the first matching key, or adds it at the end of its section (adding the section
  // when missing). Throws std::invalid_argument for a name or value an ini line cannot hold.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

  // The number (from 1) of the first line that is neither blank, a comment, a section header
  // nor a key line; 0 when there is none.
  std::size_t FirstMalformedLine() const;

  bool operator==(const IniDocument&) const = default;

 private:
  std::vector<std::string> lines_;
};

}  // namespace vex
