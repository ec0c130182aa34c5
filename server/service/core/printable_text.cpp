/*
 * Quotes the text, then walks it one UTF-8 character at a time, copying well-formed characters and
 * turning each control byte, DEL, or byte that starts no character into a single "?".
 */
#include "server/service/core/printable_text.h"

#include "platform/rpc/utf8_text.h"
#include "vex/lib/text.h"

namespace vex::service {

std::string PrintableText(std::string_view text) {
  const std::string quoted = lib::Quoted(text);
  std::string printable;
  printable.reserve(quoted.size());
  for (std::size_t at = 0; at < quoted.size();) {
    const std::size_t length = rpc::CharacterLength(std::string_view(quoted).substr(at));
    const auto byte = static_cast<unsigned char>(quoted[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7f) {
      printable += '?';
      ++at;
    } else {
      printable.append(quoted, at, length);
      at += length;
    }
  }
  return printable;
}

}  // namespace vex::service
