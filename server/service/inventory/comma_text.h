// A list of names as one comma text, the form the desktop client splits back into its lists: items
// joined by "," without blanks; an item holding a character at or below the blank, a comma or a
// double quote is enclosed in double quotes with inner double quotes doubled; a list of one empty
// item is two double quotes.
#pragma once

#include <string>
#include <vector>

namespace vex::service::inventory {

std::string CommaText(const std::vector<std::string>& items);

}  // namespace vex::service::inventory
