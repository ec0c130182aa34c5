// Texts on their way into the database's text columns: what PostgreSQL refuses (bytes that are
// not UTF-8, NUL) replaced, and a text longer than its column cut at a character boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vex::service {

// The first `characters` characters of UTF-8 text, as a varchar column of that size keeps it (a
// byte that starts no character counts as one).
std::string CutToColumn(std::string_view text, std::size_t characters);

// The text with each byte that does not belong to a well-formed UTF-8 character, and each NUL,
// replaced by U+FFFD; well-formed text comes back unchanged.
std::string StorableText(std::string_view text);
// Whether StorableText would give the text back unchanged.
bool IsStorable(std::string_view text);

}  // namespace vex::service
