/*
 * Turns id text from clients into 32-bit integers and back into an array literal. ParseIdList
 * splits on runs of separators and parses each item whole, and IdArray prints only the parsed
 * numbers, so the literal holds nothing but digits, minus signs, commas and braces.
 */
#include "server/service/core/id_list.h"

#include <charconv>

#include "vex/data/errors.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::int32_t> ParseIdList(std::string_view text) {
  std::vector<std::int32_t> ids;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view item = text.substr(at, end - at);
    std::int32_t id = 0;
    // from_chars refuses a leading '+' and values beyond 32 bits. The stop check refuses an item
    // like "5x", which from_chars would read as 5 and stop before the 'x'.
    const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), id);
    if (error != std::errc() || stop != item.data() + item.size()) {
      throw data::DataError(lib::Quoted(item) + " is not a valid integer id");
    }
    ids.push_back(id);
    at = end;
  }
  return ids;
}

std::string IdArray(const std::vector<std::int32_t>& ids) {
  std::string array = "{";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) array += ',';
    array += std::to_string(ids[i]);
  }
  return array + "}";
}

}  // namespace vex::service
