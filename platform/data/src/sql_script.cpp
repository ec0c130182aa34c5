/*
 * Script helpers built on ScanSql: one removes comments, the other cuts a script into batches at
 * lines holding only GO. Because both work on scanned segments, comment markers and GO inside
 * literals, quoted identifiers or dollar bodies are left as they are.
 */
#include "vex/data/sql_script.h"

#include "vex/data/names.h"
#include "vex/data/sql_scanner.h"

namespace vex::data {

std::string RemoveSqlComments(std::string_view script) {
  std::string out;
  out.reserve(script.size());
  for (const SqlSegment& segment : ScanSql(script)) {
    if (segment.kind == SqlSegmentKind::kBlockComment) {
      out += ' ';
    } else if (segment.kind != SqlSegmentKind::kLineComment) {
      out.append(segment.text);
    }
  }
  return out;
}

std::vector<std::string> SplitScriptBatches(std::string_view script) {
  std::vector<std::string> batches;
  std::size_t batch_start = 0;
  auto close_batch = [&](std::size_t end) {
    const std::string_view batch = TrimBlanks(script.substr(batch_start, end - batch_start));
    if (!batch.empty()) batches.emplace_back(batch);
  };
  // A GO line must lie wholly inside one code segment.
  std::size_t offset = 0;
  for (const SqlSegment& segment : ScanSql(script)) {
    if (segment.kind == SqlSegmentKind::kCode) {
      std::size_t line_start = 0;
      while (line_start <= segment.text.size()) {
        std::size_t line_end = segment.text.find('\n', line_start);
        const bool complete = line_end != std::string_view::npos;
        if (!complete) line_end = segment.text.size();
        // The first piece of a code segment begins a script line only when the byte before it is a
        // newline, so code after a comment or literal on the same line is never taken for GO.
        const bool begins_line = line_start > 0 || offset == 0 || script[offset - 1] == '\n';
        // Likewise the last, unfinished piece ends a line only at the end of the script.
        const bool ends_line = complete || offset + line_end == script.size();
        const std::string_view line = segment.text.substr(line_start, line_end - line_start);
        if (begins_line && ends_line && EqualsIgnoringCase(TrimBlanks(line), "GO")) {
          close_batch(offset + line_start);
          // The new batch starts at the newline ending the GO line; for "a\nGO\nb" the first batch
          // is cut from "a\n" and the second from "\nb".
          batch_start = offset + line_end;
        }
        if (!complete) break;
        line_start = line_end + 1;
      }
    }
    offset += segment.text.size();
  }
  // Batches that are empty after trimming, such as between two GO lines, are dropped.
  close_batch(script.size());
  return batches;
}

}  // namespace vex::data
