// The parts of an article's HTML: the body part an article stores, and what its body holds, for
// a report that places the article among texts of its own.
#pragma once

#include <string>
#include <string_view>

namespace vex::client {

// From the body's start tag through "</body>" (letter case ignored): to the end when "</body>" is
// missing, the whole text when there is no body start tag.
std::string HtmlBodyPart(std::string_view html);

// What lies between the body's start tag and "</body>"; the whole text when there is no body.
std::string HtmlBodyContent(std::string_view html);

}  // namespace vex::client
