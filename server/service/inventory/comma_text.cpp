/*
 * Builds the client's comma text by appending each item, quoted only when NeedsQuotes finds a
 * blank or control character, a comma or a quote in it.
 */
#include "server/service/inventory/comma_text.h"

#include <algorithm>

namespace vex::service::inventory {
namespace {

bool NeedsQuotes(const std::string& item) {
  return std::ranges::any_of(item, [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
  });
}

}  // namespace

std::string CommaText(const std::vector<std::string>& items) {
  // Without this case, a single empty item would give an empty text, the same as an empty list.
  if (items.size() == 1 && items.front().empty()) return "\"\"";
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (i > 0) text += ',';
    if (!NeedsQuotes(item)) {
      text += item;
      continue;
    }
    text += '"';
    for (char c : item) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

}  // namespace vex::service::inventory
