/*
 * Splits key-value text into one row per block separated by blank lines, keeping only unindented
 * lines that contain a colon.
 */
#include "local/stanzas.h"

#include "text_util.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {

std::vector<ValueRow> ParseStanzas(std::string_view text) {
  std::vector<ValueRow> stanzas(1);
  for (const std::string_view line : SplitLines(text)) {
    if (lib::Trim(line).empty()) {
      // A run of blank lines opens only one new row, and an empty last row is dropped below, so no
      // empty stanzas are returned.
      if (!stanzas.back().Values().empty()) stanzas.emplace_back();
      continue;
    }
    const auto colon = line.find(':');
    if (line.front() == ' ' || line.front() == '\t' || colon == std::string_view::npos) continue;
    // Splits at the first colon, so a value may itself contain colons.
    stanzas.back().Set(std::string(lib::Trim(line.substr(0, colon))), std::string(lib::Trim(line.substr(colon + 1))));
  }
  if (stanzas.back().Values().empty()) stanzas.pop_back();
  return stanzas;
}

}  // namespace vex::sysinfo
