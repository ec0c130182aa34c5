/*
 * Turns plain text into HTML that shows the same characters, and strips opening tags of a given
 * name from HTML.
 */
#include "vex/lib/html.h"

#include "vex/lib/text.h"

namespace vex::lib {

std::string TextToHTML(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      // Blanks become non-breaking spaces so runs of spaces keep their width.
      case ' ': result += "&nbsp;"; break;
      case '\r':
        // Only a CR LF pair becomes a line break; a lone CR or LF is copied as is.
        if (i + 1 < text.size() && text[i + 1] == '\n') {
          result += "<BR>\r\n";
          ++i;
        } else {
          result += '\r';
        }
        break;
      default: result += text[i]; break;
    }
  }
  return result;
}

void RemoveTag(std::string& html, std::string_view name) {
  const std::string opening = "<" + std::string(name);
  for (;;) {
    // SearchText's result is used as a one-based position with 0 for no match, hence the step back
    // by one.
    const std::size_t found = SearchText(opening, html, kSearchIgnoreCase);
    if (found == 0) return;
    const std::size_t start = found - 1;
    // Each pass removes from "<name" through the next ">", then searches again from the start; an
    // unclosed tag ends the loop and stays.
    const std::size_t close = html.find('>', start + opening.size());
    if (close == std::string::npos) return;
    html.erase(start, close - start + 1);
  }
}

}  // namespace vex::lib
