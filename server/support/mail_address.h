// The parts of a mail address text such as "Name <user@host>", read by the mail library's
// address parser (quoted names, comments and encoded words included).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex {

// The address of the first mailbox, trimmed; empty when the text holds none.
std::string ExtractEmailAddress(std::string_view text);
// The display name of the first mailbox, decoded to UTF-8; empty when it has none.
std::string ExtractEmailName(std::string_view text);

// What stands between the words of a header text: blanks, and what brackets or separates
// addresses, so that a name or comment around an address is a word of its own.
inline constexpr std::string_view kAddressSeparators = " \t\n\v\f\r<>()\",;";
// The addresses a header text names: its words that hold an at sign, bracketed or bare, however
// the text is laid out. Views into `text`.
std::vector<std::string_view> AddressWords(std::string_view text);

}  // namespace vex
