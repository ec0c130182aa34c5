// Text as the wire carries it and PostgreSQL keeps it: UTF-8 in the byte sequences that Unicode's
// table of well-formed UTF-8 allows (no overlong forms, no UTF-16 surrogates, nothing above
// U+10FFFF), without NUL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vex::rpc {

// The length of the well-formed character that starts `text` (a NUL is one byte long); 0 for an
// ill-formed one and for an empty text.
std::size_t CharacterLength(std::string_view text);

// The bytes of the text's first `characters` characters, where each byte that starts no
// well-formed character counts as one: a cut for a message or a log line keeps at most four bytes
// a character, whatever the bytes are.
std::size_t FirstCharactersSize(std::string_view text, std::size_t characters);

// Empty when the text is well-formed UTF-8 without NUL; else why not, naming its first byte that
// is not ("byte 7 (0x80) is not UTF-8", "byte 3 is a NUL"), counted from 1.
std::string WhyNotText(std::string_view text);

}  // namespace vex::rpc
