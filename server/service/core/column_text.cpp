/*
 * Prepares text for PostgreSQL text columns. It cuts text to a number of characters, and it
 * replaces NUL and bytes that are not UTF-8 with U+FFFD, one replacement for each such byte.
 */
#include "server/service/core/column_text.h"

#include "platform/rpc/utf8_text.h"

namespace vex::service {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the storable character that starts the text; 0 for one PostgreSQL refuses.
std::size_t StorableLength(std::string_view text) { return text[0] == '\0' ? 0 : rpc::CharacterLength(text); }

}  // namespace

std::string CutToColumn(std::string_view text, std::size_t characters) {
  return std::string(text.substr(0, rpc::FirstCharactersSize(text, characters)));
}

bool IsStorable(std::string_view text) { return rpc::WhyNotText(text).empty(); }

std::string StorableText(std::string_view text) {
  std::string storable;
  storable.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = StorableLength(text.substr(at));
    // A length of zero means a NUL or a byte that starts no storable character: it gets one
    // replacement, and the scan goes on at the next byte.
    if (length == 0) {
      storable += kReplacement;
      ++at;
    } else {
      storable.append(text, at, length);
      at += length;
    }
  }
  return storable;
}

}  // namespace vex::service
