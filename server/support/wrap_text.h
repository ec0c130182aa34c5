// Word wrapping of plain-text mail.
#pragma once

#include <string>
#include <string_view>

namespace vex {

// Breaks lines after the last of breakChars before column maxCol by inserting breakStr; a word
// longer than the limit is not split, an existing breakStr starts a new line, and the break
// characters after a break stay at the start of the next line. Columns count UTF-8 characters.
std::string WrapMessageText(std::string_view text, std::string_view breakStr,
                            std::string_view breakChars, int maxCol);

}  // namespace vex
