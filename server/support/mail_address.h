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

// The addresses of the mailboxes a header text names, groups' members included, in order: a
// quoted display name, one bare word before a bracketed address, or a comment is none, whatever it
// spells, but of a display name of several bare words the library reads an address spelled first
// as a mailbox of its own ("vb@x.org Jr. <att@x.org>" names both); a quoted local part is one
// address.
std::vector<std::string> MailboxAddresses(std::string_view text);
// An address as addresses are compared: its ASCII letters lowered, as lower() under the "C"
// collation lowers them in the database.
std::string FoldedAddress(std::string_view address);

}  // namespace vex
