// A user name as the database compares it: user names are citext, which lowers both sides by the
// catalogue's UTF-8 locale, so that "JOSÉ" and "josé" name one account.
#pragma once

#include <string>
#include <string_view>

namespace vex::service {

// Each well-formed UTF-8 character lowered as the C.UTF-8 locale lowers it (Unicode's simple
// mapping); any other byte kept as it is.
std::string LoweredName(std::string_view name);

}  // namespace vex::service
