// The parts of a mail address text such as "Name <user@host>", read by the mail library's
// address parser (quoted names, comments and encoded words included).
#pragma once

#include <string>
#include <string_view>

namespace vex {

// The address of the first mailbox, trimmed; empty when the text holds none.
std::string ExtractEmailAddress(std::string_view text);
// The display name of the first mailbox, decoded to UTF-8; empty when it has none.
std::string ExtractEmailName(std::string_view text);

}  // namespace vex
