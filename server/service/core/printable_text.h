// A caller's text as the event log names it: quoted and cut as a message names a value (a refused
// logon may send a name of any length, of any bytes), its control characters unable to start a
// line of their own and each byte that starts no UTF-8 character shown as "?", so that the log
// stays text.
#pragma once

#include <string>
#include <string_view>

namespace vex::service {

std::string PrintableText(std::string_view text);

}  // namespace vex::service
