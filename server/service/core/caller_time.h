// The caller's present time in SQL. Users type dates in their own time and the client stores them
// so; the caller's now is the database's UTC clock less the time-zone offset his logon stored.
#pragma once

#include <string>
#include <string_view>

namespace vex::service {

// A timestamp expression; `caller` names the caller's id in the statement ("$1", ":aCaller").
std::string CallersNowSql(std::string_view caller);

}  // namespace vex::service
