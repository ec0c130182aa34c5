/*
 * Checks a request's header fields in one pass for framing that a proxy and the host could read
 * differently, and answers the first fault found.
 */
#include "platform/host/request_framing.h"

#include <algorithm>
#include <optional>

namespace vex::host {
namespace {

// RFC 9110's tchar.
bool IsTokenCharacter(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Setting bit 0x20 lowers ASCII capitals, so "content-length" matches "Content-Length".
           return (x | 0x20) == (y | 0x20);
         });
}

bool StartsWithName(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && SameName(name.substr(0, prefix.size()), prefix);
}

// A framing field's name with a folded line's words joined to it.
bool IsFoldedFraming(std::string_view name) {
  for (const std::string_view framing : {std::string_view("Content-Length"), std::string_view("Transfer-Encoding")})
    if (name.size() > framing.size() && StartsWithName(name, framing)) return true;
  return false;
}

}  // namespace

std::string_view FramingFault(const std::vector<HeaderField>& fields) {
  std::optional<std::string_view> length;
  bool chunked = false;
  for (const auto& [name, value] : fields) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenCharacter))
      return "A header field name is not a token";
    if (IsFoldedFraming(name)) return "A header field is folded over two lines";
    if (SameName(name, "Transfer-Encoding")) chunked = true;
    if (!SameName(name, "Content-Length")) continue;
    // Repeated lengths pass only with the same text, so "5" and "05" differ.
    if (length && *length != value) return "Two Content-Length fields differ";
    length = value;
  }
  // Any Transfer-Encoding value sets chunked, so any coding beside a length is refused.
  if (chunked && length) return "Both Content-Length and Transfer-Encoding frame the body";
  return {};
}

}  // namespace vex::host
