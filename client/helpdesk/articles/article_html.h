// What the body of an article's HTML holds, for a report that places the article among texts of
// its own.
#pragma once

#include <string>
#include <string_view>

namespace vex::client {

// What lies between the body's start tag and "</body>"; the whole text when there is no body.
std::string HtmlBodyContent(std::string_view html);

}  // namespace vex::client
