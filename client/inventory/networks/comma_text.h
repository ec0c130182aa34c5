// The server's comma text of names read back into a list: items split at commas outside double
// quotes, a quoted item with its doubled inner quotes made single.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::client {

std::vector<std::string> SplitCommaText(std::string_view text);

}  // namespace vex::client
