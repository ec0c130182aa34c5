#include "server/service/core/printable_text.h"

#include "vex/lib/text.h"

namespace vex::service {

std::string PrintableText(std::string_view text) {
  std::string printable = lib::Quoted(text);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return printable;
}

}  // namespace vex::service
