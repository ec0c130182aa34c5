// HTML from plain text, and removal of an element's tags.
#pragma once

#include <string>
#include <string_view>

namespace vex::lib {

// Escapes "&", "<", ">" and the double quote, turns each CR LF into "<BR>" followed by CR LF and
// each blank into "&nbsp;".
std::string TextToHTML(std::string_view text);

// Removes every start tag of the element (case ignored), from "<name" through the next ">"; a tag
// without a closing ">" stays. "b" also matches "<br" and "<body"; pass "/b" for the end tags.
void RemoveTag(std::string& html, std::string_view name);

}  // namespace vex::lib
