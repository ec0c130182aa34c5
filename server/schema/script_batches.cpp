/*
 * Splits a script into batches at lines that hold only GO, scanning line by line while tracking
 * where the current batch began. Each batch is a trimmed view into the script, so the script must
 * outlive the result.
 */
#include "server/schema/script_batches.h"

namespace vex::schema {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For "  GO\r", first is 2 and the last non-blank is 3, so the length is 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsSeparator(std::string_view line) {
  line = Trim(line);
  return line.size() == 2 && (line[0] == 'G' || line[0] == 'g') && (line[1] == 'O' || line[1] == 'o');
}

}  // namespace

std::vector<std::string_view> SplitScriptBatches(std::string_view script) {
  std::vector<std::string_view> batches;
  std::size_t batchStart = 0;
  std::size_t lineStart = 0;
  // The test is <= and not <, so the text after the last newline is still read as a final line. An
  // empty script yields one empty line and no batches.
  while (lineStart <= script.size()) {
    std::size_t lineEnd = script.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = script.size();
    const bool last = lineEnd == script.size();
    const bool separator = IsSeparator(script.substr(lineStart, lineEnd - lineStart));
    if (separator || last) {
      // A separator line is left out of the batch before it. The last line belongs to its batch.
      // For "a\nGO\nb" the batches are "a" and "b".
      const std::size_t batchEnd = separator ? lineStart : script.size();
      const std::string_view batch = Trim(script.substr(batchStart, batchEnd - batchStart));
      if (!batch.empty()) batches.push_back(batch);
      batchStart = lineEnd + 1;
    }
    if (last) break;
    lineStart = lineEnd + 1;
  }
  return batches;
}

}  // namespace vex::schema
